// The new offer's account list over a few cards: card state, group,
// favourites and the search by the beginning of the title or contact, in
// Turkish upper case.
#include "offers/account_choice.h"
#include "offers/offers.h"
#include "offers_fixture.h"

#include "core/data_modules.h"
#include "platform/db/dataset.h"

using namespace offers;

using AccountList = OffersTest;

TEST_F(AccountList, FilterAndSearch)
{
    ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, IADI_SOYADI, IUNVAN, KART_DRM, MGRP_ID, FVR) VALUES "
                     "(1, 'C1', 'ABACI LTD', 'Veli', 'Müdür', 0, 3, 1), "
                     "(2, 'C2', 'İNCİ AŞ', 'Abbas Kaya', '', 0, 4, 0), "
                     "(3, 'C3', 'ZEKİ KOLL', 'Ayşe', '', 1, 3, 1), "
                     "(4, 'C4', 'A_B TİC', 'Can', '', 1, 4, 0), "
                     "(5, 'C5', 'İLKER', 'Cem', '', 0, 3, 0)"));
    registerOffers();
    TDATALAR module;
    db::Dataset *list = module.ds("TCOMPANY2");
    struct Case {
        int state, group;
        bool favourites;
        const char *search;
        const char *codes;
    };
    const Case cases[] = {
        {2, 0, false, "", "C1 C2 C3 C4 C5"},
        {0, 0, false, "", "C1 C2 C5"},
        {1, 3, false, "", "C3"},
        {2, 4, false, "", "C2 C4"},
        {2, 0, true, "", "C1 C3"},
        {0, 3, true, "", "C1"},
        // The title or the contact begins with it, in Turkish capitals.
        {2, 0, false, "ab", "C1 C2"},
        {2, 0, false, "  i", "C2 C5"},
        {2, 0, false, "ı", ""},
        // A typed "_" is a character.
        {2, 0, false, "a_", "C4"},
        {0, 0, false, "ab", "C1 C2"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(filterAccountList(*list, c.state, c.group, c.favourites, c.search));
        QStringList codes;
        for (int row = 0; row < list->count(); ++row)
            codes << list->value(row, "CARIKODU").toString();
        codes.sort();
        EXPECT_EQ(codes.join(' '), c.codes) << c.state << " " << c.group << " " << c.favourites << " " << c.search;
    }

    ASSERT_TRUE(filterAccountList(*list, 2, 0, false, "ab"));
    ASSERT_TRUE(list->setCurrentRow(accountRow(*list, 1)));
    const TFirmaValueAllOf f = firmOfAccount(*list);
    EXPECT_EQ(f.RID, 1);
    EXPECT_EQ(f.CARINO, "C1");
    EXPECT_EQ(f.FIRMA, "ABACI LTD");
    EXPECT_EQ(f.ILGILI, "Veli");
    EXPECT_EQ(f.UNVAN, "Müdür");
    EXPECT_EQ(accountRow(*list, 3), -1);
}
