#include "gui/archive/ArchiveDetailComponent.h"

#include "base/CVTXResource.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
namespace
{
const juce::Colour background (0xFF222222), text (0xFFD3D3D3), dim (0xFF888888),
    accent (DefaultLookAndFeel::focusRingColour);

void styleField (juce::TextEditor& field)
{
    DefaultLookAndFeel::styleInputField (field);
    field.setFont (juce::Font (15.0f));
    field.setIndents (6, 4);
}

void styleLabel (juce::Label& label, float height, juce::Colour colour)
{
    label.setFont (juce::Font (height));
    label.setColour (juce::Label::textColourId, colour);
    label.setMinimumHorizontalScale (1.0f);
}
} // namespace

// Five stars: a click sets the rating, a click on the rating's own star clears it; the
// arrow keys and the digits 0-5 do the same from the keyboard.
class ArchiveDetailComponent::RatingStars : public juce::Component
{
public:
    std::function<void (int)> onChange;
    int value = 0;

    RatingStars()
    {
        setWantsKeyboardFocus (true);
        setTitle (translate ("ArchiveRating"));
    }

    void paint (juce::Graphics& g) override
    {
        g.setFont (juce::Font (20.0f));
        for (int i = 0; i < 5; ++i)
        {
            g.setColour (i < value ? accent : (isEnabled() ? dim : dim.withAlpha (0.4f)));
            g.drawText (juce::String::charToString ((juce::juce_wchar) (i < value ? 0x2605 : 0x2606)), i * starWidth, 0,
                        starWidth, getHeight(), juce::Justification::centred);
        }
        if (hasKeyboardFocus (false))
        {
            g.setColour (accent);
            g.drawRect (getLocalBounds().withWidth (starWidth * 5), 1);
        }
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        const int star = juce::jlimit (1, 5, e.x / starWidth + 1);
        set (star == value ? 0 : star);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        if (key.getKeyCode() == juce::KeyPress::rightKey || key.getKeyCode() == juce::KeyPress::upKey)
            return set (juce::jmin (5, value + 1)), true;
        if (key.getKeyCode() == juce::KeyPress::leftKey || key.getKeyCode() == juce::KeyPress::downKey)
            return set (juce::jmax (0, value - 1)), true;
        const auto c = key.getTextCharacter();
        if (c >= '0' && c <= '5')
            return set (c - '0'), true;
        return false;
    }

    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    static constexpr int starWidth = 22;

private:
    void set (int stars)
    {
        if (stars == value)
            return;
        value = stars;
        repaint();
        if (onChange)
            onChange (stars);
    }
};

ArchiveDetailComponent::ArchiveDetailComponent (v58314_archive::SoundArchive& a)
    : archive (a)
    , rating (std::make_unique<RatingStars>())
{
    styleLabel (title, 20.0f, juce::Colours::white);
    styleLabel (subtitle, 14.0f, text);
    // The longest type line ("UNISON  SAW/SAW  NOISE  UserOctave6") fits when squeezed a little.
    subtitle.setMinimumHorizontalScale (0.75f);
    for (auto* l : { &tagsLabel, &commentLabel, &occurrencesLabel, &ratingLabel })
        styleLabel (*l, 13.0f, dim);
    tagsLabel.setText (translate ("ArchiveTags"), juce::dontSendNotification);
    commentLabel.setText (translate ("ArchiveComment"), juce::dontSendNotification);
    occurrencesLabel.setText (translate ("ArchiveOccurrences"), juce::dontSendNotification);
    ratingLabel.setText (translate ("ArchiveRating"), juce::dontSendNotification);

    favourite.setButtonText (translate ("ArchiveFavourite"));
    hidden.setButtonText (translate ("ArchiveHidden"));
    favourite.onClick = [this] { changed (archive.setFavourite (sound.id, favourite.getToggleState())); };
    hidden.onClick = [this] { changed (archive.setHidden (sound.id, hidden.getToggleState())); };
    rating->onChange = [this] (int stars) { changed (archive.setRating (sound.id, stars)); };

    styleField (tags);
    tags.setTextToShowWhenEmpty (translate ("ArchiveTagsHint"), dim);
    tags.setTitle (translate ("ArchiveTags"));
    tags.addListener (this);
    styleField (comment);
    comment.setMultiLine (true, true);
    comment.setReturnKeyStartsNewLine (true);
    comment.setTitle (translate ("ArchiveComment"));
    comment.addListener (this);

    occurrenceList.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xFF111111));
    occurrenceList.setRowHeight (36);
    occurrenceList.setTitle (translate ("ArchiveOccurrences"));

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &title, &subtitle, &favourite, &hidden, &ratingLabel, rating.get(), &tagsLabel, &tags, &commentLabel,
             &comment, &occurrencesLabel, &occurrenceList })
        addAndMakeVisible (c);
    showSound (0);
}

ArchiveDetailComponent::~ArchiveDetailComponent()
{
    tags.removeListener (this);
    comment.removeListener (this);
}

void ArchiveDetailComponent::showSound (juce::int64 id)
{
    commitEdits();
    sound = {};
    occurrences.clear();
    if (id != 0 && !archive.getSound (id, sound))
        sound = {};
    if (sound.id != 0)
        occurrences = archive.getOccurrences (sound.id);
    refresh();
}

void ArchiveDetailComponent::refresh()
{
    const bool has = sound.id != 0;
    title.setText (has ? sound.name : translate ("ArchiveNoSoundSelected"), juce::dontSendNotification);
    subtitle.setText (has ? sound.mode + "  " + sound.wave1 + "/" + sound.wave2 + "  " + sound.multi + "  " +
                                sound.tuning
                          : juce::String(),
                      juce::dontSendNotification);
    favourite.setToggleState (sound.favourite, juce::dontSendNotification);
    hidden.setToggleState (sound.hidden, juce::dontSendNotification);
    rating->value = sound.rating;
    rating->repaint();
    tags.setText (sound.tags.joinIntoString (" "), false);
    comment.setText (sound.comment, false);
    occurrencesLabel.setText (translate ("ArchiveOccurrences") +
                                  (has ? " (" + juce::String (occurrences.size()) + ")" : juce::String()),
                              juce::dontSendNotification);
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{ &favourite, &hidden, rating.get(), &tags, &comment, &occurrenceList })
        c->setEnabled (has);
    occurrenceList.updateContent();
    occurrenceList.repaint();
}

void ArchiveDetailComponent::commitEdits()
{
    if (sound.id == 0)
        return;
    storeTags();
    storeComment();
}

void ArchiveDetailComponent::setRating (int stars)
{
    if (sound.id == 0)
        return;
    rating->value = stars;
    rating->repaint();
    changed (archive.setRating (sound.id, stars));
}

void ArchiveDetailComponent::storeTags()
{
    auto wanted = juce::StringArray::fromTokens (tags.getText().toLowerCase(), " \t\n,", "");
    wanted.removeEmptyStrings();
    wanted.removeDuplicates (false);
    juce::StringArray added, removed;
    for (const auto& t : wanted)
        if (!sound.tags.contains (t))
            added.add (t);
    for (const auto& t : sound.tags)
        if (!wanted.contains (t))
            removed.add (t);
    if (added.isEmpty() && removed.isEmpty())
        return;
    auto r = juce::Result::ok();
    if (!removed.isEmpty())
        r = archive.removeTags (sound.id, removed);
    if (r.wasOk() && !added.isEmpty())
        r = archive.addTags (sound.id, added);
    changed (r);
}

void ArchiveDetailComponent::storeComment()
{
    if (comment.getText() != sound.comment)
        changed (archive.setComment (sound.id, comment.getText()));
}

void ArchiveDetailComponent::changed (const juce::Result& result)
{
    if (sound.id == 0)
        return;
    // What the archive holds now is shown, whether the change went in or not.
    const auto id = sound.id;
    archive.getSound (id, sound);
    if (result.failed())
        refresh();
    else
        tags.setText (sound.tags.joinIntoString (" "), false);
    if (onChanged)
        onChanged();
}

void ArchiveDetailComponent::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &tags)
        storeTags();
}

void ArchiveDetailComponent::textEditorFocusLost (juce::TextEditor& editor)
{
    if (&editor == &tags)
        storeTags();
    else if (&editor == &comment)
        storeComment();
}

void ArchiveDetailComponent::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    // Escape gives back what the archive holds.
    if (&editor == &tags)
        tags.setText (sound.tags.joinIntoString (" "), false);
    else if (&editor == &comment)
        comment.setText (sound.comment, false);
}

juce::String ArchiveDetailComponent::source (const v58314_archive::SoundArchive::Occurrence& o)
{
    return o.kind == "received"
               ? translate ("ArchiveSourceSynthesizer") + " " + juce::Time (o.received).formatted ("%Y-%m-%d %H:%M")
               : juce::File (o.path).getFileName();
}

juce::String ArchiveDetailComponent::describe (const v58314_archive::SoundArchive::Occurrence& o)
{
    const auto slot = o.slot >= 0 ? juce::String::formatted ("  %03d", o.slot + 1) : juce::String();
    return source (o) + slot + "  " + o.name;
}

void ArchiveDetailComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (!juce::isPositiveAndBelow (row, (int) occurrences.size()))
        return;
    if (selected)
        g.fillAll (juce::Colour (0xFF3A3A3A));
    // The name and slot it had there, and below them where and when it was found.
    const auto& o = occurrences[(size_t) row];
    const int half = height / 2;
    g.setColour (text);
    g.setFont (juce::Font (14.0f));
    const auto slot = o.slot >= 0 ? juce::String::formatted ("%03d  ", o.slot + 1) : juce::String();
    g.drawText (slot + o.name, 6, 1, width - 12, half, juce::Justification::centredLeft, true);
    g.setColour (dim);
    g.setFont (juce::Font (12.5f));
    const auto date = juce::Time (o.added).formatted ("%Y-%m-%d");
    const int dateWidth = 76;
    g.drawText (source (o), 6, half, width - dateWidth - 16, height - half - 1, juce::Justification::centredLeft, true);
    g.drawText (date, width - dateWidth - 6, half, dateWidth, height - half - 1, juce::Justification::centredRight,
                false);
}

juce::String ArchiveDetailComponent::getTooltipForRow (int row)
{
    if (!juce::isPositiveAndBelow (row, (int) occurrences.size()))
        return {};
    const auto& o = occurrences[(size_t) row];
    return o.kind == "received" ? describe (o) : o.path;
}

void ArchiveDetailComponent::paint (juce::Graphics& g) { g.fillAll (background); }

void ArchiveDetailComponent::resized()
{
    auto area = getLocalBounds().reduced (10, 8);
    title.setBounds (area.removeFromTop (28));
    subtitle.setBounds (area.removeFromTop (20));
    area.removeFromTop (6);
    auto toggles = area.removeFromTop (24);
    favourite.setBounds (toggles.removeFromLeft (juce::jmax (110, toggles.getWidth() / 2)));
    hidden.setBounds (toggles);
    area.removeFromTop (4);
    auto stars = area.removeFromTop (26);
    ratingLabel.setBounds (stars.removeFromLeft (80));
    rating->setBounds (stars.removeFromLeft (RatingStars::starWidth * 5 + 4));
    area.removeFromTop (6);
    tagsLabel.setBounds (area.removeFromTop (18));
    tags.setBounds (area.removeFromTop (26));
    area.removeFromTop (6);
    commentLabel.setBounds (area.removeFromTop (18));
    comment.setBounds (area.removeFromTop (64));
    area.removeFromTop (6);
    occurrencesLabel.setBounds (area.removeFromTop (18));
    occurrenceList.setBounds (area);
}
} // namespace v58314_ui
