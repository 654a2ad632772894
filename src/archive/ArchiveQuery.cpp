/*
 * Turns the text of a search field into an SQL condition with placeholders. parse splits the text
 * at blanks, takes each part as a filter or a plain word, and stops at the first part it cannot
 * accept. buildCondition then joins one condition per word and per filter in use with AND, and
 * puts the typed values in a separate list in placeholder order, so typed text never becomes part
 * of the SQL.
 */
#include "archive/ArchiveQuery.h"

namespace v58314_archive
{
namespace
{
// Splits at blanks; a double quote starts and ends a part that keeps its blanks.
juce::StringArray splitQuery (const juce::String& text)
{
    // Quotes are dropped without ending a part, so source:"my bank" comes out as the single part
    // source:my bank. A quote left open runs to the end of the text.
    juce::StringArray parts;
    juce::String current;
    bool quoted = false;
    for (auto c : text)
    {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && juce::CharacterFunctions::isWhitespace (c))
        {
            if (current.isNotEmpty())
                parts.add (current);
            current.clear();
        }
        else
            current << juce::String::charToString (c);
    }
    if (current.isNotEmpty())
        parts.add (current);
    return parts;
}

// "YYYY-MM-DD" as the local midnight starting that day, in ms; 0 when it is no date.
juce::int64 parseDay (const juce::String& text)
{
    const auto fields = juce::StringArray::fromTokens (text, "-", "");
    // The check for digits and dashes is needed because getIntValue stops at the first other sign:
    // "2026-1x-05" would otherwise pass as January.
    if (fields.size() != 3 || !text.containsOnly ("0123456789-"))
        return 0;
    const int year = fields[0].getIntValue(), month = fields[1].getIntValue(), day = fields[2].getIntValue();
    if (fields[0].length() != 4 || year < 1970 || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    return juce::Time (year, month - 1, day, 0, 0, 0, 0, true).toMilliseconds();
}
} // namespace

juce::String ArchiveQuery::ftsPrefixTerm (const juce::String& word)
{
    // Doubling a quote keeps it inside the quoted text: a"b becomes "a""b"*, with the star outside
    // the quotes, where it asks for a prefix.
    return "\"" + word.replace ("\"", "\"\"") + "\"*";
}

juce::String ArchiveQuery::likePattern (const juce::String& text, bool anywhere)
{
    // The backslash must be replaced first, or the ones added for % and _ would be doubled in
    // turn. 50%_a becomes 50\%\_a% for a match at the start. The SQL using the pattern has to name
    // the backslash with ESCAPE.
    const auto escaped = text.replace ("\\", "\\\\").replace ("%", "\\%").replace ("_", "\\_");
    return (anywhere ? "%" : "") + escaped + "%";
}

bool ArchiveQuery::parse (const juce::String& text, ArchiveQuery& query, juce::String& error)
{
    // Nothing of an earlier search stays. When parse returns false, the parts before the bad one
    // are already filled in, so the query is complete only on true.
    query = ArchiveQuery();
    for (const auto& part : splitQuery (text))
    {
        const auto lower = part.toLowerCase();
        if (lower == "fav" || lower == "favourite" || lower == "favorite")
        {
            query.favouritesOnly = true;
            continue;
        }
        if (lower == "hidden")
        {
            query.hiddenOnly = true;
            continue;
        }
        // The key comes from the lowered text and the value from the part as typed: MODE:Poly
        // gives mode and Poly. Without a colon the index is -1, the key is empty and the part is
        // handled as a word.
        const int colon = part.indexOfChar (':');
        const auto key = lower.substring (0, juce::jmax (0, colon));
        const auto value = part.substring (colon + 1).trim();
        static const juce::StringArray keys{ "mode",   "wave",   "multi", "tuning", "tag",
                                             "source", "rating", "after", "before" };
        if (colon <= 0 || !keys.contains (key))
        {
            // A word that only looks like a filter ("a:b" with another key) stays a word.
            if (colon > 0 && key.containsOnly ("abcdefghijklmnopqrstuvwxyz") && value.isNotEmpty())
            {
                // Letters alone before the colon and something after it count as a mistyped
                // filter: "mod:poly" ends the parse here, while "osc2:saw" and "pad:" become
                // words.
                error =
                    "unknown filter \"" + key + ":\" (mode, wave, multi, tuning, tag, source, rating, after, before)";
                return false;
            }
            // Signs alone make no word the index knows.
            const auto word = part.trim();
            bool hasLetters = false;
            for (auto c : word)
                hasLetters = hasLetters || juce::CharacterFunctions::isLetterOrDigit (c);
            if (hasLetters)
                query.words.add (word);
            continue;
        }
        if (value.isEmpty())
        {
            error = "the filter \"" + key + ":\" needs a value";
            return false;
        }
        if (key == "mode")
            query.mode = value;
        else if (key == "wave")
            query.wave = value;
        else if (key == "multi")
            query.multi = value;
        else if (key == "tuning")
            query.tuning = value;
        else if (key == "tag")
            query.tag = value;
        else if (key == "source")
            query.source = value;
        else if (key == "rating")
        {
            if (!value.containsOnly ("012345") || value.length() != 1)
            {
                error = "rating: takes 0 to 5";
                return false;
            }
            query.minimumRating = value.getIntValue();
        }
        else
        {
            const auto day = parseDay (value);
            if (day == 0)
            {
                error = "\"" + key + ":\" takes a date written YYYY-MM-DD";
                return false;
            }
            // The first day counts and the last does not: after:2026-01-31 before:2026-02-01 finds
            // what was added on January 31 alone.
            if (key == "after")
                query.addedFrom = day;
            else
                query.addedUntil = day;
        }
    }
    return true;
}

juce::String ArchiveQuery::buildCondition (juce::StringArray& parameters,
                                           const std::vector<SourceMatch>& sourceMatches) const
{
    // Placeholders are matched by position, so each condition and its parameters must be added
    // together, in the same order.
    juce::StringArray conditions;
    for (int i = 0; i < words.size(); ++i)
    {
        const auto match = (size_t) i < sourceMatches.size() ? sourceMatches[(size_t) i] : SourceMatch::few;
        // A word matches the sound's own texts, or the name of a source it came from.
        if (match == SourceMatch::none)
            conditions.add ("s.id IN (SELECT rowid FROM sound_text WHERE sound_text MATCH ?)");
        else if (match == SourceMatch::few)
            conditions.add ("s.id IN (SELECT rowid FROM sound_text WHERE sound_text MATCH ?"
                            " UNION SELECT o.sound_id FROM occurrences o WHERE o.source_id IN"
                            " (SELECT rowid FROM source_text WHERE source_text MATCH ?))");
        else
            conditions.add ("(s.id IN (SELECT rowid FROM sound_text WHERE sound_text MATCH ?)"
                            " OR EXISTS (SELECT 1 FROM occurrences o WHERE o.sound_id = s.id AND o.source_id IN"
                            " (SELECT rowid FROM source_text WHERE source_text MATCH ?)))");
        parameters.add (ftsPrefixTerm (words[i]));
        if (match != SourceMatch::none)
            parameters.add (ftsPrefixTerm (words[i]));
    }
    // An empty filter adds nothing. Otherwise `times` must equal the question marks in
    // `condition`: two for wave, which tests both oscillators.
    const auto addLike = [&] (const juce::String& value, const char* condition, int times, bool anywhere)
    {
        if (value.isEmpty())
            return;
        conditions.add (condition);
        for (int i = 0; i < times; ++i)
            parameters.add (likePattern (value, anywhere));
    };
    addLike (mode, "s.mode LIKE ? ESCAPE '\\'", 1, false);
    addLike (wave, "(s.wave1 LIKE ? ESCAPE '\\' OR s.wave2 LIKE ? ESCAPE '\\')", 2, false);
    addLike (multi, "s.multi LIKE ? ESCAPE '\\'", 1, false);
    addLike (tuning, "s.tuning LIKE ? ESCAPE '\\'", 1, false);
    addLike (source,
             "EXISTS (SELECT 1 FROM occurrences o JOIN sources so ON so.id = o.source_id"
             " WHERE o.sound_id = s.id AND so.path LIKE ? ESCAPE '\\')",
             1, true);
    if (tag.isNotEmpty())
    {
        // The tag is compared whole and in lower case, so the match relies on tags being stored in
        // lower case.
        conditions.add ("EXISTS (SELECT 1 FROM tags t WHERE t.sound_id = s.id AND t.tag = ?)");
        parameters.add (tag.toLowerCase());
    }
    if (minimumRating > 0)
    {
        conditions.add ("s.rating >= CAST(? AS INTEGER)");
        parameters.add (juce::String (minimumRating));
    }
    if (favouritesOnly)
        conditions.add ("s.favourite = 1");
    // One of these two is added in every case, so the result is never empty: an empty query gives
    // s.hidden = 0.
    conditions.add (hiddenOnly ? "s.hidden = 1" : "s.hidden = 0");
    if (addedFrom != 0)
    {
        conditions.add ("s.first_added >= CAST(? AS INTEGER)");
        parameters.add (juce::String (addedFrom));
    }
    if (addedUntil != 0)
    {
        conditions.add ("s.first_added < CAST(? AS INTEGER)");
        parameters.add (juce::String (addedUntil));
    }
    return conditions.joinIntoString (" AND ");
}
} // namespace v58314_archive
