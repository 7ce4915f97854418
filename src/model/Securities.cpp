/*
 * Keeps one process-wide registry of securities, together with the transaction methods that file
 * into it and read back from it. Owned securities sit in insertion order, indexed by an
 * upper-cased key, so each key is filed once whatever its letter case; name keys and identifier
 * keys share that index. A security first filed by name gets its 1-based position as its ID, while
 * one from a source's list is keyed by type and identifier. The Populate methods copy fields back
 * onto a transaction once anything is filed, and Clear, also run on a process-state reset, frees
 * everything.
 */
#include "model/Securities.h"

#include "model/ParsedTransaction.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/texthash/TextHash.h"

#include <memory>
#include <vector>

namespace {

// The key keeps the letter case it was first filed with; the security is held by pointer, so its
// address survives the vector growing.
struct SecurityEntry {
    QString key;
    std::unique_ptr<TSecurity> security;
};

struct RegistryState {
    // Set by the first registration; until then Find returns nullptr and both Populate methods
    // return early.
    bool exists = false;
    std::vector<SecurityEntry> entries;
    TextMap<int> positions; // case-folded key -> position of its entry
};
RegistryState gRegistry;

const StateResetRegistrar resetRegistry(&SecurityRegistry::Clear);

const QString kInternal = QStringLiteral("INTERNAL");

QString FoldKey(const QString& key) {
    return AnsiUpperCase(key);
}

// The entry filed under `key`; a new one is appended when there is none.
TSecurity* FindOrAddSecurity(const QString& key, bool& added) {
    gRegistry.exists = true;
    const QString folded = FoldKey(key);
    const auto it = gRegistry.positions.find(folded);
    if (it != gRegistry.positions.end()) {
        added = false;
        return gRegistry.entries[static_cast<std::size_t>(it->second)].security.get();
    }
    added = true;
    // Positions are indexes into entries and stay valid because entries are only appended until
    // Clear empties both.
    gRegistry.entries.push_back(SecurityEntry{key, std::make_unique<TSecurity>()});
    gRegistry.positions.emplace(folded, static_cast<int>(gRegistry.entries.size()) - 1);
    return gRegistry.entries.back().security.get();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The transaction's side of the registry

void TParsedTransaction::RegisterSecurityByName() {
    const QString key = SecurityRegistry::NameKey(SecurityName());
    if (key.isEmpty()) return;
    Extension& x = Ext(); // there is a name
    bool added = false;
    TSecurity* S = FindOrAddSecurity(key, added);
    if (added) {
        // Count is taken after the append, so the first security filed gets ID "1" and the second
        // "2".
        S->ID = IntToStr(SecurityRegistry::Count());
        S->TypeID = kInternal;
        S->Name = x.SecurityName;
        if (!x.Ticker.isEmpty()) S->Ticker = x.Ticker;
    } else if (!x.Ticker.isEmpty()) {
        // An already filed security takes this transaction's ticker, so the registry holds the
        // latest one seen.
        S->Ticker = x.Ticker;
    } else {
        // A transaction without a ticker of its own is given the one already filed.
        SetTicker(S->Ticker);
    }
    SetSecurityID(S->ID);
    SetSecurityType(S->TypeID);
}

void TParsedTransaction::PopulateSecurityByName() {
    if (!SecurityRegistry::Exists() || !FExt) return; // without extension there is nothing to clear
    Extension& x = *FExt;
    if (x.SecurityName.isEmpty()) {
        x.SecurityID.clear();
        x.SecurityType.clear();
        return;
    }
    if (const TSecurity* S = SecurityRegistry::Find(SecurityRegistry::NameKey(x.SecurityName))) {
        x.SecurityID = S->ID;
        x.SecurityType = S->TypeID;
        x.Ticker = S->Ticker;
    }
}

void TParsedTransaction::PopulateSecurityById() {
    if (!SecurityRegistry::Exists() || !FExt || FExt->SecurityID.isEmpty()) return;
    Extension& x = *FExt;
    // The same default type as the registration, so that a security filed without a type is found.
    if (const TSecurity* S = SecurityRegistry::Find(SecurityRegistry::IdKey(x.SecurityType, x.SecurityID))) {
        x.SecurityName = S->Name;
        x.Ticker = S->Ticker;
    }
}

// ---------------------------------------------------------------------------------------------
// Security registry

bool SecurityRegistry::Exists() {
    return gRegistry.exists;
}

int SecurityRegistry::Count() {
    return static_cast<int>(gRegistry.entries.size());
}

const QString& SecurityRegistry::Key(int index) {
    return gRegistry.entries.at(static_cast<std::size_t>(index)).key;
}

TSecurity* SecurityRegistry::At(int index) {
    return gRegistry.entries.at(static_cast<std::size_t>(index)).security.get();
}

TSecurity* SecurityRegistry::Find(const QString& key) {
    if (!gRegistry.exists) return nullptr;
    const auto it = gRegistry.positions.find(FoldKey(key));
    if (it == gRegistry.positions.end()) return nullptr;
    return gRegistry.entries[static_cast<std::size_t>(it->second)].security.get();
}

// Pointers handed out by Find and At no longer point to anything after this.
void SecurityRegistry::Clear() {
    gRegistry.entries.clear();
    gRegistry.positions.clear();
    gRegistry.exists = false;
}

QString SecurityRegistry::NameKey(const QString& name) {
    return Trim(UpperCase(name));
}

QString SecurityRegistry::IdKey(const QString& idType, const QString& id) {
    // Example: type "cusip" with id "123" gives "CUSIP:123"; an empty type gives "INTERNAL:123".
    return (idType.isEmpty() ? kInternal : UpperCase(idType)) + QStringLiteral(":") + id;
}

void RegisterSecurityById(const QString& id, const QString& idType, const QString& name,
                          const QString& ticker) {
    const QString type = idType.isEmpty() ? kInternal : idType;
    bool added = false;
    TSecurity* S = FindOrAddSecurity(SecurityRegistry::IdKey(type, id), added);
    // Only a new security takes the type; a later registration under the same key overwrites Name
    // and Ticker, even with empty ones.
    if (added) S->TypeID = type;
    S->Name = name;
    S->Ticker = ticker;
}

void RegisterQIFSecurity(const QString& name, const QString& ticker, const QString& type) {
    bool added = false;
    TSecurity* S = FindOrAddSecurity(SecurityRegistry::NameKey(name), added);
    if (added) {
        S->ID = IntToStr(SecurityRegistry::Count());
        S->TypeID = kInternal;
    }
    S->Name = name;
    if (!ticker.isEmpty()) S->Ticker = ticker;
    S->TypeID = type;
}
