// The values of the transaction the OFX reader is reading, kept until the transaction is complete.
#pragma once

#include "model/OFXTags.h"
#include "model/OFXTextSource.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace ofx {

// The values of the transaction being read. They are kept in one text, cleared when the
// transaction is complete, so that a value costs no allocation of its own; only the values
// that the transaction keeps become strings.
class PendingValues {
public:
    void Set(int slot, QStringView v) {
        at_[slot] = {text_.Size(), v.size()};
        set_ |= 1u << slot;
        text_.Append(v);
    }
    bool Has(int slot) const { return (set_ >> slot & 1) != 0 && at_[slot].size > 0; }
    QStringView Get(int slot) const { return text_.View(at_[slot].from, at_[slot].size); }
    QString Text(int slot) const { return Get(slot).toString(); }
    // A string over the pending text itself, for a call that only reads it.
    QString Borrow(int slot) const {
        return QString::fromRawData(reinterpret_cast<const QChar*>(text_.Data() + at_[slot].from),
                                    at_[slot].size);
    }
    void Clear() {
        text_.Clear();
        set_ = 0;
    }

private:
    struct Span {
        qsizetype from = 0;
        qsizetype size = 0;
    };
    TextBuffer text_;
    std::array<Span, sSlotCount> at_{}; // of the slots in set_
    std::uint32_t set_ = 0;
};

} // namespace ofx
