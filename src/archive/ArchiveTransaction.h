#pragma once

#include "archive/ArchiveDatabase.h"

namespace v58314_archive
{
// One write transaction on the archive (BEGIN IMMEDIATE, so a second writer waits at the
// start rather than failing at the commit); rolled back unless committed.
class ArchiveTransaction
{
public:
    explicit ArchiveTransaction (ArchiveDatabase& database)
        : db (database)
    {
        begun = database.exec ("BEGIN IMMEDIATE");
    }
    ~ArchiveTransaction()
    {
        if (!committed && begun.wasOk())
            db.exec ("ROLLBACK");
    }
    ArchiveTransaction (const ArchiveTransaction&) = delete;
    ArchiveTransaction& operator= (const ArchiveTransaction&) = delete;

    const juce::Result& getBegun() const { return begun; }
    juce::Result commit()
    {
        auto r = db.exec ("COMMIT");
        committed = r.wasOk();
        return r;
    }

private:
    ArchiveDatabase& db;
    juce::Result begun = juce::Result::ok();
    bool committed = false;
};
} // namespace v58314_archive
