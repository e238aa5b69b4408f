// Rights of the logged user, loaded from the fake registry server's users
// and groups registers.
#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

namespace {

// One rights section as a group card's field 1000 holds it: the name, then the rights bytes, each
// behind its own two-byte length. A section for "ab" thus starts with the bytes 2, 0, 'a', 'b'.
QByteArray RightsSection(const QByteArray& name, const QByteArray& rights) { return PackLen16(name) + PackLen16(rights); }
QByteArray Rights(std::initializer_list<int> ids) {
  QByteArray out;
  for (int id : ids) out += static_cast<char>(id);
  return out;
}
// Unlike the one-byte rights, group ids take two bytes each, with no count in front.
QByteArray Groups(std::initializer_list<int> ids) {
  QByteArray out;
  for (int id : ids) out += SmallIntToRaw(id);
  return out;
}

class ClientOikeudetTest : public sessiontest::TSessionFixture {
 protected:
  // The rights are not read here. A test first stores its cards with User and Group and then calls
  // ReadOikeudet, which loads them for user 12.
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "OppHenk", "Kurssit", "ab", "Hakemus.knt"});
    TFakeSaveStore::Install(FServer);
    FOik = FTalk->Oikeudet();
    FOik->SetLoggedUser(12);
  }
  // Writes user card 12. Fields 7 and 10 are set last, so they win over entries with the same ids
  // in the caller's map, which is taken by value.
  void User(const QByteArray& ryhmat, std::map<int32_t, QByteArray> more = {}) {
    more[7] = "Maija";
    more[10] = ryhmat;
    FStore->Put("Passwd", 12, more);
  }
  void Group(int32_t kortti, const QByteArray& rights, const QByteArray& keys = {}) {
    FStore->Put("groups", kortti, {{1, "ryhmä"}, {1000, rights}, {210, keys}});
  }

  // The group-record requests went in one batch: its "GET " fields.
  size_t GroupRequests() {
    // Counts over the whole request log, so a second ReadOikeudet that asks for groups would fail
    // the check for a single batch.
    const auto reqs = FServer.RequestsFor("GET ");
    EXPECT_EQ(1u, reqs.size());
    return reqs.empty() ? 0 : static_cast<size_t>(reqs.front().Fields.size());
  }

  TClientOikeudet* FOik = nullptr;
};

TEST_F(ClientOikeudetTest, QuestionsAnsweredFromTheGroups) {
  User(TLinkMulti::ToMulti({3, 7}));
  // Group 3 has a "kurssit" section with no rights in it, which is enough to open the register;
  // group 7 adds 5 and 44. The answers combine both groups.
  Group(3, RightsSection("muutoikeudet", Rights({8})) + RightsSection("opphenk", Rights({3})) + RightsSection("kurssit", {}));
  Group(7, RightsSection("kurssit", Rights({5, 44})));
  FOik->ReadOikeudet();
  EXPECT_EQ((TIntegerArray{3, 7}), FOik->Ryhmat());
  EXPECT_EQ(2u, GroupRequests());

  struct TCase {
    const char* Kanta;
    bool Avaus;
    int Id;
    bool Oikeus;
    bool Tulostus;
  };
  // Printing follows right 5 of the register's section: "Kurssit" has it through group 7, while
  // "OppHenk" has 3 alone. Section names are stored in lower case, yet "OppHenk" and "OPPHENK"
  // both match, so letter case does not count.
  const std::vector<TCase> cases = {
      {"OppHenk", true, 3, true, false},  // section without right 5: open, no print
      {"OPPHENK", true, 5, false, false},
      {"Kurssit", true, 44, true, true},  // the second group grants it
      {"kurssit", true, 3, false, true},
      {"Tuntematon", false, 3, false, false},
      {"OppHenk", true, 3, true, false},  // back again after another register
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kanta);
    const QString nimi = QLatin1String(c.Kanta);
    EXPECT_EQ(c.Avaus, FOik->KannanAvausSallittu(nimi));
    EXPECT_EQ(c.Oikeus, FOik->KannanOikeusSallittu(nimi, c.Id));
    EXPECT_EQ(c.Tulostus, FOik->TulostusSallittu(nimi));
  }
  // One right of the list is enough: 3 is held, so {1, 3} passes, while neither 1 nor 2 is.
  EXPECT_TRUE(FOik->KannanOikeusSallittu(QStringLiteral("OppHenk"), TIntegerArray{1, 3}));
  EXPECT_FALSE(FOik->KannanOikeusSallittu(QStringLiteral("OppHenk"), TIntegerArray{1, 2}));
  EXPECT_TRUE(FOik->KannanOikeusSallittu(FKannat.FindRekByName("OppHenk"), 3));
  // General rights come from the "muutoikeudet" section, which holds 8 and not 1. Right 1 there
  // would make KaikkiSallittu true, as AllRightsGroup shows.
  EXPECT_TRUE(FOik->YleisetOikeusSallittu(8));
  EXPECT_FALSE(FOik->YleisetOikeusSallittu(1));
  EXPECT_TRUE(FOik->YllapitoSallittu());
  EXPECT_FALSE(FOik->KaikkiSallittu());
  EXPECT_TRUE(FOik->OikeusLahettaaSahkopostia());
  EXPECT_FALSE(FOik->OikeusLahettaaSMS());
  // The list needs one group in common with the user's 3 and 7: {9, 7} shares 7, {9} shares none,
  // and an empty list shares none either.
  EXPECT_TRUE(FOik->KenttaSallittu(Groups({9, 7})));
  EXPECT_FALSE(FOik->KenttaSallittu(Groups({9})));
  EXPECT_FALSE(FOik->KenttaSallittu({}));

  // Group 0 is listed ahead of the user's own groups, so a row with K21^V1=0 matches too. A first
  // argument of 0 adds no K15 part.
  EXPECT_EQ(QStringLiteral("(K21^V1=0 OR K21^V1=3 OR K21^V1=7)"), FOik->TulHaku(0, false));
  // With true the K15 test stands alone; the next call, with false, joins it by OR to K20=%B1%.
  // The brackets matter there, since AND binds tighter than OR.
  EXPECT_EQ(QStringLiteral("(K15^V1=12) AND (K21^V1=0 OR K21^V1=3 OR K21^V1=7)"), FOik->TulHaku(12, true));
  EXPECT_EQ(QStringLiteral("(K20=%B1% OR K15^V1=4) AND (K21^V1=0 OR K21^V1=3 OR K21^V1=7)"), FOik->TulHaku(4, false));
}

TEST_F(ClientOikeudetTest, OpeningIsDecidedByTheRegistersOwnSection) {
  // The rights bytes of "opphenk" spell the header of register "ab" (its
  // length 2, then 'a' and 'b'); that must not open "ab".
  User(TLinkMulti::ToMulti({3}));
  Group(3, RightsSection("opphenk", Rights({2, 0, 'a', 'b'})));
  FOik->ReadOikeudet();
  // This success shows that group 3 was loaded, so the refusals below come from the missing "ab"
  // section and not from an empty rights set.
  EXPECT_TRUE(FOik->KannanAvausSallittu(QStringLiteral("OppHenk")));
  EXPECT_FALSE(FOik->KannanAvausSallittu(QStringLiteral("ab")));
  EXPECT_FALSE(FOik->KannanOikeusSallittu(QStringLiteral("ab"), 1));
  EXPECT_FALSE(FOik->TulostusSallittu(QStringLiteral("ab")));
}

TEST_F(ClientOikeudetTest, AllRightsGroup) {
  User(TLinkMulti::ToMulti({3, 7}));
  Group(3, RightsSection("muutoikeudet", Rights({1})));
  Group(7, {});
  FOik->ReadOikeudet();
  EXPECT_TRUE(FOik->KaikkiSallittu());
  // Neither a section nor a known register is needed now: "Tuntematon" is not among the registers
  // set up, and right 200 is stored nowhere.
  for (const char* nimi : {"OppHenk", "Tuntematon", "muutoikeudet"}) {
    SCOPED_TRACE(nimi);
    EXPECT_TRUE(FOik->KannanAvausSallittu(QLatin1String(nimi)));
    EXPECT_TRUE(FOik->KannanOikeusSallittu(QLatin1String(nimi), 200));
    EXPECT_TRUE(FOik->TulostusSallittu(QLatin1String(nimi)));
  }
  EXPECT_TRUE(FOik->OikeusLahettaaSahkopostia());
  EXPECT_TRUE(FOik->OikeusLahettaaSMS());
  // Field visibility still depends on membership only.
  EXPECT_FALSE(FOik->KenttaSallittu(Groups({5})));
  EXPECT_TRUE(FOik->KenttaSallittu(Groups({3})));
  // With all rights the group condition drops out. Without a user number nothing remains, hence
  // the empty string; with 12 the K15 part stays.
  EXPECT_EQ(QString(), FOik->TulHaku(0, false));
  EXPECT_EQ(QStringLiteral("(K15^V1=12)"), FOik->TulHaku(12, true));
}

TEST_F(ClientOikeudetTest, MissingRecordsAndUnknownRegistersGiveNoRight) {
  // Group 0 gets an empty record without a request; group 4 has no card,
  // group 5 a card without a rights record.
  User(SmallIntToRaw(3) + PackLen16({}) + PackLen16(IntToVarRaw(4)) + PackLen16(IntToVarRaw(5)));
  FStore->Put("groups", 5, {{1, "tyhjä"}});
  FOik->ReadOikeudet();
  // Field 10 was built by hand as a two-byte count of 3 and three length-prefixed links. The
  // zero-length first link reads as group 0 and keeps its place in the list.
  EXPECT_EQ((TIntegerArray{0, 4, 5}), FOik->Ryhmat());
  EXPECT_EQ(2u, GroupRequests());
  EXPECT_FALSE(FOik->KaikkiSallittu());
  EXPECT_FALSE(FOik->YllapitoSallittu());
  EXPECT_FALSE(FOik->KannanAvausSallittu(QStringLiteral("OppHenk")));
  EXPECT_FALSE(FOik->KannanOikeusSallittu(QStringLiteral("OppHenk"), 1));
  EXPECT_FALSE(FOik->YleisetOikeusSallittu(8));
  EXPECT_FALSE(FOik->OikeusLahettaaSahkopostia());
  EXPECT_FALSE(FOik->VakriSallittu(1));

  // Nil and empty registers are the caller's mistake.
  struct TCase {
    std::function<void()> Call;
    QString Message;
  };
  // The null pointers are cast to TCustomKanta* to choose the register overload over the name
  // overload.
  const std::vector<TCase> cases = {
      {[&] { FOik->KannanAvausSallittu(static_cast<TCustomKanta*>(nullptr)); },
       QStringLiteral("KannanAvausSallittu: Kanta is nil")},
      {[&] { FOik->KannanAvausSallittu(QString()); }, QStringLiteral("KannanAvausSallittu: Kanta is empty")},
      {[&] { FOik->KannanOikeusSallittu(static_cast<TCustomKanta*>(nullptr), 1); },
       QStringLiteral("KannanOikeusSallittu: Kanta is nil")},
      {[&] { FOik->KannanOikeusSallittu(QString(), 1); }, QStringLiteral("KannanOikeusSallittu: Kanta is empty")},
      {[&] { FOik->TulostusSallittu(static_cast<TCustomKanta*>(nullptr)); },
       QStringLiteral("TulostusSallittu: Kanta is nil")},
      {[&] { FOik->TulostusSallittu(QString()); }, QStringLiteral("TulostusSallittu: Kanta is empty")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message.toStdString());
    // Caught by hand because the message text is compared too. ADD_FAILURE records a miss without
    // leaving the loop, so the remaining cases still run.
    try {
      c.Call();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(c.Message, e.Message());
    }
  }
}

TEST_F(ClientOikeudetTest, UserCardFieldsAndTimetablingKeys) {
  User(IntToVarRaw(3), {{11, IntToVarRaw(300)},
                        {12, IntToVarRaw(70000)},
                        {103, IntToVarRaw(8)},
                        {110, IntToVarRaw(2)},
                        {210, TTextMulti::ToMulti({"avain-a", "yhteinen"})}});
  Group(3, RightsSection("vakrioikeudet", Rights({31, 4})), TTextMulti::ToMulti({"yhteinen", "avain-b", "avain-b"}));
  FOik->ReadOikeudet();
  EXPECT_EQ(QStringLiteral("Maija"), FOik->LoggedUserName());
  EXPECT_EQ((TIntegerArray{3}), FOik->Ryhmat());  // a single link
  // Fields 11 and 12 hold these numbers; 70000 does not fit in 16 bits, so the link must be read
  // wider than that.
  EXPECT_EQ(300, FOik->Opettajanumero());
  EXPECT_EQ(70000, FOik->Henkilonumero());
  EXPECT_EQ(0, FOik->KouluIdx());
  EXPECT_EQ(2, FOik->YhteisoIdx());
  // No school: the owners default to school 1.
  EXPECT_EQ(1, FOik->AsetusIdKentat());
  EXPECT_EQ(8, FOik->AsetusIdHaut());
  EXPECT_EQ(1, FOik->AsetusIdTulosteet());
  // The user's own keys come first, then the group's new ones. "yhteinen" is on both cards and
  // "avain-b" twice on the group's, yet each is listed once.
  EXPECT_EQ((TStringArray{"avain-a", "yhteinen", "avain-b"}), FOik->VakriConnectionSecrets());

  EXPECT_TRUE(FOik->VakriSallittu(4));
  EXPECT_FALSE(FOik->VakriSallittu(5));
  EXPECT_FALSE(FOik->VakriKaikkiSallittu());
  EXPECT_TRUE(FOik->VakriYhteysavaintenMuokkausSallittu());
  EXPECT_FALSE(FOik->VakriVersionHallintaSallittu());
}

TEST_F(ClientOikeudetTest, ListenersHearOfChangesOnly) {
  User(TLinkMulti::ToMulti({3}));
  Group(3, RightsSection("opphenk", Rights({3})));
  int calls = 0;
  TObject* sender = nullptr;
  auto notify = FOik->CreateNotify();
  notify->OnChange = [&](TObject* s) {
    ++calls;
    sender = s;
  };
  auto silent = FOik->CreateNotify();  // no handler: skipped
  FOik->ReadOikeudet();
  EXPECT_EQ(1, calls);
  EXPECT_EQ(FOik, sender);
  FOik->ReadOikeudet();
  EXPECT_EQ(1, calls);

  Group(3, RightsSection("opphenk", Rights({3, 4})));
  FOik->ReadOikeudet();
  EXPECT_EQ(2, calls);
  EXPECT_TRUE(FOik->KannanOikeusSallittu(QStringLiteral("OppHenk"), 4));

  // Taken out of every group: the old rights go too.
  User({});
  FOik->ReadOikeudet();
  EXPECT_EQ(3, calls);
  EXPECT_TRUE(FOik->Ryhmat().empty());
  EXPECT_FALSE(FOik->KannanAvausSallittu(QStringLiteral("OppHenk")));

  notify.reset();  // leaves the list
  Group(3, RightsSection("opphenk", {}));
  User(TLinkMulti::ToMulti({3}));
  FOik->ReadOikeudet();
  // The rights did change with this read, so the unchanged count proves that the released listener
  // is no longer called.
  EXPECT_EQ(3, calls);

  // A listener may outlive its rights object.
  auto own = std::make_unique<TClientOikeudet>();
  auto orphan = own->CreateNotify();
  own.reset();
  // The rights object clears Parent as it is destroyed, so the listener, deleted later, holds no
  // pointer to freed memory.
  EXPECT_EQ(nullptr, orphan->Parent());
}

TEST_F(ClientOikeudetTest, GlobalUserHasNoCard) {
  // With the global flag set, ReadOikeudet sends no card request although user 12 is still set.
  // YllapitoSallittu is true even so, but "OppHenk" stays closed.
  FOik->SetGlobalUser(true);
  FOik->ReadOikeudet();
  EXPECT_TRUE(FServer.RequestsFor("CARD").empty());
  EXPECT_TRUE(FOik->YllapitoSallittu());
  EXPECT_FALSE(FOik->KannanAvausSallittu(QStringLiteral("OppHenk")));
}

TEST_F(ClientOikeudetTest, SettingsAreSavedToTheUserCard) {
  User(TLinkMulti::ToMulti({3}), {{1001, RightsSection("yleisetasetukset", SmallIntToRaw(5) + PackLen16("vanha"))}});
  Group(3, {});
  FOik->ReadOikeudet();
  EXPECT_EQ(QStringLiteral("vanha"), FOik->AsetusText(5, true));
  FOik->Asetukset()->SetAsetusText(5, QStringLiteral("uusi"), true);
  FOik->TallennaAsetukset();
  const QByteArray saved = FStore->Field("Passwd", 12, 1001);
  EXPECT_EQ(RightsSection("yleisetasetukset", SmallIntToRaw(5) + PackLen16("uusi")), saved);
  EXPECT_EQ(QByteArray("Maija"), FStore->Field("Passwd", 12, 7));

  // Nobody logged in: nothing is sent; a failing server is not shown.
  FServer.ClearRequests();
  FOik->SetLoggedUser(0);
  FOik->TallennaAsetukset();
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  FOik->SetLoggedUser(12);
  // The empty reply cannot be read as a save result. The request still goes out, which is why one
  // SAVM is counted after the ClearRequests above.
  FServer.SetReply("SAVM", "");
  EXPECT_NO_THROW(FOik->TallennaAsetukset());
  EXPECT_EQ(1u, FServer.RequestsFor("SAVM").size());
}

TEST_F(ClientOikeudetTest, RefusedSettingsSaveIsReportedAndSettingsStay) {
  User(TLinkMulti::ToMulti({3}), {{1001, RightsSection("yleisetasetukset", SmallIntToRaw(5) + PackLen16("vanha"))}});
  Group(3, {});
  FOik->ReadOikeudet();
  FOik->Asetukset()->SetAsetusText(5, QStringLiteral("uusi"), true);
  EXPECT_TRUE(FOik->TallennaAsetukset());

  struct TCase {
    const char* Name;
    QByteArray Reply;
  };
  const TCase cases[] = {
      {"save result 0", fakeserver::BuildParams(200, {fakeserver::IntParam(0)})},
      {"unreadable reply", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetReply("SAVM", c.Reply);
    FOik->Asetukset()->SetAsetusText(5, QStringLiteral("toinen"), true);
    bool saved = true;
    EXPECT_NO_THROW(saved = FOik->TallennaAsetukset());
    EXPECT_FALSE(saved);
    // The refused value stays in memory, so a later save can still send it.
    EXPECT_EQ(QStringLiteral("toinen"), FOik->AsetusText(5, true));
  }
  // "toinen" did not reach the store, which keeps the last accepted value.
  EXPECT_EQ(RightsSection("yleisetasetukset", SmallIntToRaw(5) + PackLen16("uusi")), FStore->Field("Passwd", 12, 1001));
}

}  // namespace
