// The securities of investment statements and the process-wide registry they are filed in.
#pragma once

#include <QString>

// A security of an investment statement.
class TSecurity {
public:
    QString ID;
    QString TypeID;
    QString Name;
    QString Ticker;
};

// The process-wide registry of securities: (key, security) pairs in insertion order, keys
// compared without regard to case. It does not exist before the first registration.
class SecurityRegistry {
public:
    SecurityRegistry() = delete;

    static bool Exists();
    static int Count();
    static const QString& Key(int index);
    static TSecurity* At(int index);
    // The security filed under `key` (any letter case), or nullptr.
    static TSecurity* Find(const QString& key);
    // Frees every security; the registry no longer exists.
    static void Clear();
    // Name key: the name upper-cased (ASCII) and trimmed.
    static QString NameKey(const QString& name);
    // Identifier key: the type upper-cased ("INTERNAL" when empty), ":", the identifier.
    static QString IdKey(const QString& idType, const QString& id);
};

// Files a security of a source's security list under its identifier key; Name and Ticker are
// overwritten with the given values.
void RegisterSecurityById(const QString& id, const QString& idType, const QString& name,
                          const QString& ticker);
// Files a security of a QIF security list under its name key.
void RegisterQIFSecurity(const QString& name, const QString& ticker, const QString& type);
