// A program's message catalogue: every text a person reads, in English and in Japanese, with
// the same named placeholders in both. Each program keeps its catalogue in a header of lines
//     MESSAGE(MSG_SOME_ID, "English {name}", "日本語 {name}")
// which it includes twice, once for the ids and once for the texts:
//
//     // messages.h
//     #include "console/catalogue.h"
//     #define MESSAGE(id, english, japanese) id,
//     enum MessageId {
//     #include "program/message_catalogue.h"
//         MESSAGE_COUNT
//     };
//     #undef MESSAGE
//     const CatalogueEntry& CatalogueEntryOf(MessageId id);
//
//     // messages.cpp
//     #define MESSAGE(id, english, japanese) {#id, {english, japanese}},
//     static const CatalogueEntry CATALOGUE[MESSAGE_COUNT] = {
//     #include "program/message_catalogue.h"
//     };
//     #undef MESSAGE
//     const CatalogueEntry& CatalogueEntryOf(MessageId id) { return CATALOGUE[id]; }
//
// and then says Say(MSG_SOME_ID, {{"name", value}}). The functions below take any enum for
// which CatalogueEntryOf is declared, so two programs' catalogues never meet.
#pragma once
#include <initializer_list>
#include <vector>

#include "console/phrase.h"
#include "console/ui_language.h"

struct CatalogueEntry {
    const char* name;                   // the id as written, for the tests
    const char* text[LANGUAGE_COUNT];   // English, Japanese (UTF-8)
};

// The message `id` in every language with its placeholders filled (see FillTemplate).
template <typename Id>
Phrase Say(Id id, std::initializer_list<MessageArg> args = {})
{
    return FillTemplates(CatalogueEntryOf(id).text, args.begin(), args.size());
}

// The same with arguments gathered at run time.
template <typename Id>
Phrase Say(Id id, const std::vector<MessageArg>& args)
{
    return FillTemplates(CatalogueEntryOf(id).text, args.data(), args.size());
}

// The catalogue as written, for the tests.
template <typename Id>
const char* MessageName(Id id)
{
    return CatalogueEntryOf(id).name;
}

template <typename Id>
const char* MessageTemplate(Id id, Language language)
{
    return CatalogueEntryOf(id).text[language];
}
