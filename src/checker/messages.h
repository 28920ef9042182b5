// What launcher-check says, in English and in Japanese. Every text a person reads comes from the
// catalogue (message_catalogue.h) through Say() (console/catalogue.h), so that both languages
// have every message and the same placeholders. Names, numbers, paths and the launcher's own
// texts are not translated: they go into the placeholders as they are.
#pragma once
#include "console/catalogue.h"
#include "console/phrase.h"
#include "console/ui_language.h"

#define MESSAGE(id, english, japanese) id,
enum MessageId {
#include "checker/message_catalogue.h"
    MESSAGE_COUNT
};
#undef MESSAGE

// The catalogue's entry for `id`, which Say(), MessageName() and MessageTemplate() read.
const CatalogueEntry& CatalogueEntryOf(MessageId id);
