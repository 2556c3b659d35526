// ResCatalogBuilderLabels: the texts of the host's resource-catalog dialog, handed to the host as
// the input of request 5621 (Korvane::kRequestResourceCatalog); the host builds the catalog and
// answers a 32-bit result. Ten module strings in this order, the last three the texts of the
// dialog's three menu items.
#pragma once

#include <cstddef>

#include "sdk/TXString.h"

struct ResCatalogBuilderLabels {
    TXString dialogTitle;
    TXString okLabel;
    TXString cancelLabel;
    TXString rootFolderLabel;
    TXString chooseButton;
    TXString libTypeLabel;
    TXString rootChooserLabel;
    struct MenuItems {
        TXString defaultContent;
        TXString kss;
        TXString packLib;
    } menuItems;
};
static_assert(sizeof(ResCatalogBuilderLabels) == 10 * sizeof(TXString), "ten strings, nothing between them");
// TXString has a virtual destructor; the compilers the host and the module are built with lay such
// fields out in order, which is what these check.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ResCatalogBuilderLabels, rootChooserLabel) == 6 * sizeof(TXString));
static_assert(offsetof(ResCatalogBuilderLabels, menuItems) == 7 * sizeof(TXString));
static_assert(offsetof(ResCatalogBuilderLabels::MenuItems, packLib) == 2 * sizeof(TXString));
#pragma GCC diagnostic pop
