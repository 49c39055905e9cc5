/*
 * Looks texts up in the catalogue under the CliTexts context and fills in their placeholders.
 */
#include "cli/CliTexts.h"

#include "cli/QtCoreServices.h"
#include "codec/TextCatalogue.h"

std::string CliTexts::tr(const char* source) {
    return CatalogueText("CliTexts", source);
}

std::string CliText(const std::string& text, std::initializer_list<std::string> values) {
    return WithValues(text, values);
}
