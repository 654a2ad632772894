#include "archive/SqlStatement.h"

#include <sqlite3.h>

namespace v58314_archive
{
SqlStatement::SqlStatement (sqlite3* database, const char* sql)
    : db (database)
{
    resultCode = sqlite3_prepare_v2 (db, sql, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK)
    {
        sqlite3_finalize (statement);
        statement = nullptr;
    }
}

SqlStatement::~SqlStatement() { sqlite3_finalize (statement); }

SqlStatement& SqlStatement::bind (int index, juce::int64 value)
{
    if (statement != nullptr)
        sqlite3_bind_int64 (statement, index, value);
    return *this;
}

SqlStatement& SqlStatement::bind (int index, const juce::String& text)
{
    if (statement != nullptr)
        sqlite3_bind_text (statement, index, text.toRawUTF8(), -1, SQLITE_TRANSIENT);
    return *this;
}

SqlStatement& SqlStatement::bind (int index, const void* data, size_t size)
{
    if (statement != nullptr)
        sqlite3_bind_blob (statement, index, data, (int) size, SQLITE_TRANSIENT);
    return *this;
}

bool SqlStatement::step()
{
    if (statement == nullptr)
        return false;
    resultCode = sqlite3_step (statement);
    return resultCode == SQLITE_ROW;
}

bool SqlStatement::run()
{
    while (step())
    {
    }
    const bool ok = resultCode == SQLITE_DONE;
    reset();
    return ok;
}

void SqlStatement::reset()
{
    if (statement == nullptr)
        return;
    sqlite3_reset (statement);
    sqlite3_clear_bindings (statement);
}

juce::int64 SqlStatement::getInt (int column) const { return sqlite3_column_int64 (statement, column); }

juce::String SqlStatement::getText (int column) const
{
    const auto* text = reinterpret_cast<const char*> (sqlite3_column_text (statement, column));
    return text == nullptr ? juce::String() : juce::String::fromUTF8 (text, sqlite3_column_bytes (statement, column));
}

juce::MemoryBlock SqlStatement::getBlob (int column) const
{
    const auto* data = sqlite3_column_blob (statement, column);
    const auto size = sqlite3_column_bytes (statement, column);
    return data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock (data, (size_t) size);
}

bool SqlStatement::isNull (int column) const { return sqlite3_column_type (statement, column) == SQLITE_NULL; }

juce::String SqlStatement::getError() const { return juce::String::fromUTF8 (sqlite3_errmsg (db)); }
} // namespace v58314_archive
