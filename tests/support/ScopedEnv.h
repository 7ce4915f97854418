// Sets environment variables for the length of a scope and puts the old values back.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace testsupport {

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const char* name, const QByteArray& value) { Set(name, value); }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* name, const QByteArray& value) {
        Remember(name);
        qputenv(name, value);
    }
    void Unset(const char* name) {
        Remember(name);
        qunsetenv(name);
    }

private:
    struct Saved {
        const char* name;
        bool had;
        QByteArray value;
    };
    void Remember(const char* name) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    std::vector<Saved> saved_;
};

// A temporary home: HOME, XDG_CONFIG_HOME, TMPDIR and the XDG data folders point into a fresh
// temporary folder, so that nothing is written into the real home.
class TempHome {
public:
    TempHome() {
        const QByteArray root = dir_.path().toLocal8Bit();
        env_.Set("HOME", root + "/home");
        env_.Set("XDG_CONFIG_HOME", root + "/home/.config");
        env_.Set("TMPDIR", root + "/tmp");
        env_.Unset("XDG_DATA_DIRS");
        QDir().mkpath(dir_.path() + "/home");
        QDir().mkpath(dir_.path() + "/tmp");
    }
    QString Root() const { return dir_.path(); }
    QString Home() const { return dir_.path() + "/home"; }
    QString Config() const { return dir_.path() + "/home/.config"; }
    QString Tmp() const { return dir_.path() + "/tmp"; }
    ScopedEnv& Env() { return env_; }

private:
    QTemporaryDir dir_;
    ScopedEnv env_;
};

} // namespace testsupport
