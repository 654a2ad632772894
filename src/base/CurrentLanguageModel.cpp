#include "base/CurrentLanguageModel.h"

#include "base/CVTXResource.h"

namespace v58314_application
{
void CurrentLanguageModel::loadLanguage()
{
    language = english;
    if (translate ("Common_Language") == "ja")
        language = japanese;
}

juce::String CurrentLanguageModel::getJapaneseFrameworkMapping()
{
    static const char* const pairs[][2] = {
        { "Cut", "カット" },
        { "Copy", "コピー" },
        { "Paste", "ペースト" },
        { "Delete", "クリア" },
        { "Select All", "すべてを選択" },
        { "Undo", "元に戻す" },
        { "Redo", "やり直す" },
        { "OK", "OK" },
        { "Cancel", "キャンセル" },
        { "Yes", "はい" },
        { "No", "いいえ" },
        // The file chooser of our own (without a desktop chooser).
        { "file:", "名前:" },
        { "Open", "開く" },
        { "Save", "保存" },
        { "Choose", "選択" },
        { "Go up to parent directory", "親フォルダーへ" },
        { "Home folder", "ホーム フォルダー" },
        { "Desktop", "デスクトップ" },
        { "Documents", "ドキュメント" },
        { "Music", "ミュージック" },
        { "Pictures", "ピクチャ" },
        { "File already exists", "ファイルは既に存在します" },
        { "There's already a file called: FLNM", "同じ名前のファイルがあります: FLNM" },
        { "Are you sure you want to overwrite it?", "上書きしますか?" },
        { "Overwrite", "上書き" },
    };

    juce::String text ("language: Japanese\ncountries: ja\n\n");
    for (auto& p : pairs)
        text << "\"" << p[0] << "\" = \"" << juce::String::fromUTF8 (p[1]) << "\"\n";
    return text;
}

void CurrentLanguageModel::installFrameworkMapping() const
{
    if (language == japanese)
        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (getJapaneseFrameworkMapping(), false));
}
} // namespace v58314_application
