#pragma once

#include <juce_core/juce_core.h>

struct sqlite3;
struct sqlite3_stmt;

namespace v58314_archive
{
// One prepared SQLite statement. Every value reaches SQL through a bound parameter
// (1-based), never as text of the statement. Reset before it is bound anew.
class SqlStatement
{
public:
    SqlStatement (sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement (const SqlStatement&) = delete;
    SqlStatement& operator= (const SqlStatement&) = delete;

    bool isValid() const { return statement != nullptr; }

    SqlStatement& bind (int index, juce::int64 value);
    SqlStatement& bind (int index, int value) { return bind (index, (juce::int64) value); }
    SqlStatement& bind (int index, const juce::String& text);
    SqlStatement& bind (int index, const void* data, size_t size);

    // True while a row is there; false at the end or on an error (see getError).
    bool step();
    // Runs the statement to its end; false on an error.
    bool run();
    void reset();

    juce::int64 getInt (int column) const;
    juce::String getText (int column) const;
    juce::MemoryBlock getBlob (int column) const;
    bool isNull (int column) const;

    // The SQLite result code of the last step (SQLITE_OK, SQLITE_ROW, SQLITE_DONE, an error).
    int getResultCode() const { return resultCode; }
    juce::String getError() const;

private:
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
    int resultCode = 0;
};
} // namespace v58314_archive
