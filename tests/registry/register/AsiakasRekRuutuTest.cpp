// The maker's customer register: the hosting colour of the caption, login
// keys for the selected customers, and the customer's organisation in the
// e-signature service (a local fake of the service).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <QTemporaryDir>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <thread>

#include "controls/DirDialog.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/register/HallintoTestSupport.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/register/rekform.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryAsiakkaat.h"
#include "support/HttplibAsetukset.h"
#include "support/TestSupport.h"

using namespace henkedittest;
using hallintotest::TKysymys;
using hallintotest::Vastaa;

namespace {

const QString AsiakasKanta = QStringLiteral("quorasdata");
const QString AvainKanta = QStringLiteral("quorkeys");

// A PEM text read by OpenSSL itself (public or private, any structure).
EVP_PKEY* AsiakasAvain(const QByteArray& Pem, int Valinta) {
  EVP_PKEY* avain = nullptr;
  OSSL_DECODER_CTX* ctx = OSSL_DECODER_CTX_new_for_pkey(&avain, "PEM", nullptr, "RSA", Valinta, nullptr, nullptr);
  if (!ctx) return nullptr;
  const auto* data = reinterpret_cast<const unsigned char*>(Pem.constData());
  size_t pituus = static_cast<size_t>(Pem.size());
  OSSL_DECODER_from_data(ctx, &data, &pituus);
  OSSL_DECODER_CTX_free(ctx);
  return avain;
}

class AsiakasRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryAsiakkaat(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    Kirjaudu(3);
    for (const QString& k : {AsiakasKanta, AvainKanta, QStringLiteral("quoryhteyshenkilot"), QStringLiteral("kunnat")})
      FKentat.Recreate(FKannat.FindRekByName(k));
    FVanhaOsoite = FTalk->Settings().OrvexSignApiUrl;
    ASSERT_TRUE(FKansio.isValid());
  }
  void TearDown() override {
    FTalk->Settings().OrvexSignApiUrl = FVanhaOsoite;
    TRekRuutuFixture::TearDown();
  }
  TQuorAsRekRuutu* Ikkuna() {
    auto* r = Avaa<TQuorAsRekRuutu>(AsiakasKanta);
    W = r->Form();
    W->PromptOnSave = -1;
    W->PromptOnVakriSave = -1;
    W->HaeRivi(QString(), 0);
    return r;
  }
  void Valitse(std::initializer_list<int32_t> Kortit) {
    TNumListBox* l = W->IsantaNimiLista();
    l->ClearSelection();
    for (int32_t k : Kortit) l->SetSelected(l->FindIndex(k), true);
    l->SetItemIndex(l->FindIndex(*Kortit.begin()));
    l->OnClick(l);
  }
  void Kansio(const QString& Polku) {
    Script.ExpectModal(QStringLiteral("Tallennushakemisto"), [Polku](TCustomForm& f) {
      auto& d = dynamic_cast<TDirDialogForm&>(f);
      d.FormShow(&d);
      d.SetPath(Polku);
      d.OkButtonClick(nullptr);
      return d.ModalResult();
    });
  }
  // The key cards of the register above number Yli: customer and card.
  std::map<int32_t, std::map<int32_t, QByteArray>> Avaimet(int32_t Yli) {
    std::map<int32_t, std::map<int32_t, QByteArray>> r;
    for (const auto& [n, k] : Store().Cards(AvainKanta))
      if (n > Yli) r[k.count(5) ? static_cast<uint8_t>(k.at(5).at(0)) : 0] = k;
    return r;
  }
  int32_t SuurinAvain() {
    int32_t s = 0;
    for (const auto& c : Store().Cards(AvainKanta)) s = std::max(s, c.first);
    return s;
  }
  QString Tiedosto(int32_t Asiakas) const {
    return FKansio.path() + QStringLiteral("/%1_privatekey.pem").arg(Asiakas);
  }
  // The search lines of the key register sent since the last clear.
  QStringList AvainHaut() const {
    QStringList r;
    for (const TFakeRequest& q : FServer.RequestsFor("HAE ")) {
      const auto p = fakeserver::ParseParams(q.Payload);
      if (fakeserver::DecodeText(p.RawAt(0)).compare(AvainKanta, Qt::CaseInsensitive) == 0)
        r << fakeserver::DecodeText(p.RawAt(1));
    }
    return r;
  }

  TCustomRekRuutu* W = nullptr;
  QTemporaryDir FKansio;
  QString FVanhaOsoite;
};

TEST_F(AsiakasRekRuutuTest, TheCaptionShowsAHostedCustomer) {
  auto* r = Ikkuna();
  const struct {
    int32_t Kortti;
    TColor Vari;
    QString Vihje;
  } tapaukset[] = {{1, 0x00D0CCFF, QStringLiteral("Asiakas hostauksessa")},
                   {2, clBtnFace, QString()},
                   {1, 0x00D0CCFF, QStringLiteral("Asiakas hostauksessa")}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kortti);
    Valitse({t.Kortti});
    EXPECT_EQ(W->RekRuutuCaptionLbl->Color(), t.Vari);
    EXPECT_EQ(W->RekRuutuCaptionLbl->Hint(), t.Vihje);
    EXPECT_EQ(W->RekRuutuCaptionLbl->ShowHint(), !t.Vihje.isEmpty());
  }
  ASSERT_TRUE(r->FAuthKeyMenu && r->FSahkoinenAllekirjoitus);
  EXPECT_EQ(r->FAuthKeyMenu->Parent(), W->YllapitoMenu);
  EXPECT_EQ(r->FSahkoinenAllekirjoitus->Parent(), r->FLaskutusMenu);
  EXPECT_TRUE(r->FAuthKeyMenu->Enabled());
  EXPECT_TRUE(r->FSahkoinenAllekirjoitus->Enabled());
}

// Rendered: the hosted customer's caption label is filled with its colour
// (red 255, green 204, blue 208), another customer's with the face colour.
TEST_F(AsiakasRekRuutuTest, TheHostedCaptionAsSeen) {
  Ikkuna();
  W->SetBounds(0, 0, 1024, 768);
  W->Show();
  for (const int32_t kortti : {1, 2}) {
    SCOPED_TRACE(kortti);
    Valitse({kortti});
    Application->ProcessMessages();
    const QImage kuva = W->Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("asiakas-%1.png").arg(kortti)));
    TLabel* l = W->RekRuutuCaptionLbl;
    ASSERT_TRUE(l->Visible());
    const QRect a(l->Widget()->mapTo(W->Widget(), QPoint(0, 0)), l->Widget()->size());
    ASSERT_FALSE(a.isEmpty());
    EXPECT_LT(a.top(), 60) << "the caption sits at the window's top";
    const QColor pohja = kuva.pixelColor(a.right() - 1, a.bottom() - 1);
    if (kortti == 1)
      EXPECT_EQ(pohja, QColor(255, 204, 208));
    else
      EXPECT_NE(pohja, QColor(255, 204, 208));
  }
}

// Three customers, one of which has a key of that identifier already: one
// message, two key cards and two private keys that are the halves of the
// stored public keys, readable by their owner only.
TEST_F(AsiakasRekRuutuTest, KeysForTheSelectedCustomers) {
  Store().Put(AvainKanta, 2, {{2, "avain-2027"}, {3, "-"}, {5, QByteArray(1, '\x03')}});
  auto* r = Ikkuna();
  Valitse({1, 2, 3});
  const int32_t ennen = SuurinAvain();
  Script.ExpectInput(QStringLiteral("Anna avaimen tunniste"), QStringLiteral("avain-2027"));
  Kansio(FKansio.path());
  Script.ExpectMessage(QStringLiteral("Kortilla 3 on jo avain tunnisteella avain-2027. Avainta ei tallenneta."), IDOK);
  Script.ExpectMessage(QStringLiteral("2 avainta tallennettu"), IDOK);
  r->FAuthKeyMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();

  const auto avaimet = Avaimet(ennen);
  ASSERT_EQ(avaimet.size(), 2u);
  for (int32_t asiakas : {1, 2}) {
    SCOPED_TRACE(asiakas);
    ASSERT_TRUE(avaimet.count(asiakas));
    const auto& k = avaimet.at(asiakas);
    EXPECT_EQ(k.at(2), QByteArray("avain-2027"));
    const QByteArray julkinen = k.at(3);
    EXPECT_TRUE(julkinen.contains("\r\n"));
    EXPECT_EQ(julkinen.count('\n'), julkinen.count("\r\n")) << "every line break is CR LF";
    QFile f(Tiedosto(asiakas));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                 QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const QByteArray yksityinen = f.readAll();
    EVP_PKEY* priv = AsiakasAvain(yksityinen, EVP_PKEY_KEYPAIR);
    EVP_PKEY* pub = AsiakasAvain(julkinen, EVP_PKEY_PUBLIC_KEY);
    ASSERT_TRUE(priv && pub);
    EXPECT_EQ(EVP_PKEY_get_bits(priv), 2048);
    EXPECT_EQ(EVP_PKEY_eq(priv, pub), 1) << "the file holds the private half of the stored key";
    EVP_PKEY_free(priv);
    EVP_PKEY_free(pub);
  }
  EXPECT_FALSE(QFileInfo::exists(Tiedosto(3)));
  EXPECT_EQ(QDir(FKansio.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file stays";
}

// An empty identifier ends before the folder is asked; a quote of the
// identifier never reaches the search line as a quote.
TEST_F(AsiakasRekRuutuTest, TheIdentifierIsCheckedAndSearchedSafely) {
  auto* r = Ikkuna();
  Valitse({1});
  for (const bool peruttu : {false, true}) {
    Script.ExpectInput(QStringLiteral("Anna avaimen tunniste"), peruttu ? QStringLiteral("x") : QStringLiteral("  "),
                       !peruttu);
    Script.ExpectMessage(QStringLiteral("Virheellinen tunniste"), IDOK);
    FServer.ClearRequests();
    r->FAuthKeyMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(AvainHaut().isEmpty());
  }
  const struct {
    QString Tunniste, Haku;
  } tapaukset[] = {
      {QStringLiteral("a\"b"), QStringLiteral("K2=\"a?b\"")},
      {QStringLiteral("x\" OR K2<>\""), QStringLiteral("K2=\"x? OR K2<>?\"")},
      {QStringLiteral("tavallinen"), QStringLiteral("K2=\"tavallinen\"")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tunniste.toStdString());
    QFile::remove(Tiedosto(1));
    Script.ExpectInput(QStringLiteral("Anna avaimen tunniste"), t.Tunniste);
    Kansio(FKansio.path());
    Script.ExpectMessage(QStringLiteral("1 avainta tallennettu"), IDOK);
    FServer.ClearRequests();
    const int32_t ennen = SuurinAvain();
    r->FAuthKeyMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(AvainHaut(), QStringList{t.Haku});
    const auto avaimet = Avaimet(ennen);
    ASSERT_EQ(avaimet.size(), 1u);
    EXPECT_EQ(avaimet.begin()->second.at(2), t.Tunniste.toUtf8()) << "the card keeps the identifier as typed";
  }
}

// An existing file is replaced only when the user says so; refused, the
// customer gets no key card either.
TEST_F(AsiakasRekRuutuTest, AnExistingKeyFileIsReplacedOnlyAfterAQuestion) {
  auto* r = Ikkuna();
  Valitse({1});
  for (const bool korvaa : {false, true}) {
    SCOPED_TRACE(korvaa);
    {
      QFile f(Tiedosto(1));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("vanha avain");
      f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    const int32_t ennen = SuurinAvain();
    Script.ExpectInput(QStringLiteral("Anna avaimen tunniste"), korvaa ? QStringLiteral("k2") : QStringLiteral("k1"));
    Kansio(FKansio.path());
    TKysymys k;
    Vastaa(Script, QStringLiteral("Luo kirjautumisavain"), korvaa, &k);
    Script.ExpectMessage(korvaa ? QStringLiteral("1 avainta tallennettu") : QStringLiteral("0 avainta tallennettu"), IDOK);
    r->FAuthKeyMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(k.Teksti, QStringLiteral("Tiedosto %1 on jo olemassa. Korvataanko se?").arg(Tiedosto(1)));
    EXPECT_TRUE(k.KyllaEi);
    QFile f(Tiedosto(1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sisalto = f.readAll();
    EXPECT_EQ(sisalto == "vanha avain", !korvaa);
    EXPECT_EQ(Avaimet(ennen).size(), korvaa ? 1u : 0u);
    if (korvaa) {
      EXPECT_TRUE(sisalto.startsWith("-----BEGIN"));
      EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    }
  }
}

// The e-signature service on 127.0.0.1: what it answers and what it got.
class TAllekirjoitusPalvelu {
 public:
  TAllekirjoitusPalvelu() {
    FServer.Get("/api/organizations", [this](const httplib::Request& q, httplib::Response& v) {
      std::lock_guard<std::mutex> lukko(FMutex);
      Haut.push_back(q.get_param_value("businessId"));
      v.status = HakuTila;
      if (HakuTila == 200) v.set_content(R"({"id":"org-1"})", "application/json");
      if (HakuTila == 500) v.set_content(R"({"message":"huolto"})", "application/json");
    });
    FServer.Post("/api/organizations", [this](const httplib::Request& q, httplib::Response& v) {
      std::lock_guard<std::mutex> lukko(FMutex);
      Luonnit.push_back(q.body);
      v.status = LuontiTila;
      v.set_content(LuontiTila == 201 ? R"({"id":"org-uusi"})" : R"({"message":"virhe"})", "application/json");
    });
    FPortti = FServer.bind_to_any_port("127.0.0.1");
    FSaie = std::thread([this] { FServer.listen_after_bind(); });
    while (!FServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TAllekirjoitusPalvelu() {
    FServer.stop();
    FSaie.join();
  }
  QString Osoite() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(FPortti); }

  int HakuTila = 404;
  int LuontiTila = 201;
  std::vector<std::string> Haut;
  std::vector<std::string> Luonnit;

 private:
  std::mutex FMutex;
  httplib::Server FServer;
  int FPortti = 0;
  std::thread FSaie;
};

TEST_F(AsiakasRekRuutuTest, OrganisationFoundCreatedOrRefused) {
  TAllekirjoitusPalvelu palvelu;
  const struct {
    const char* Nimi;
    int32_t Kortti;
    int HakuTila, LuontiTila;
    bool Osoite;
    // The creation question's answer (-1: not asked).
    int Luodaanko;
    QString Viesti;
    int Ikoni;
    size_t Haut, Luonnit;
    QByteArray Tunniste;
  } tapaukset[] = {
      {"found", 1, 200, 201, true, -1, QStringLiteral("Asiakastunniste haettu onnistuneesti."), IDI_INFORMATION, 1, 0,
       "org-1"},
      {"not found, created", 1, 404, 201, true, 1, QStringLiteral("Organisaatio luotu onnistuneesti."),
       IDI_INFORMATION, 1, 1, "org-uusi"},
      {"not found, not created", 1, 404, 201, true, 0, QString(), 0, 1, 0, ""},
      {"search fails", 1, 500, 201, true, -1, QStringLiteral("huolto"), IDI_ERROR, 1, 0, ""},
      {"creation fails", 1, 404, 500, true, 1, QStringLiteral("Organisaation luonnissa tapahtui virhe."), IDI_ERROR,
       1, 1, ""},
      {"contact with an invalid identity code", 2, 404, 201, true, 1,
       QStringLiteral("Yhteyshenkilön 2 tiedoissa on puutteita."), IDI_INFORMATION, 1, 0, ""},
      {"no service chosen", 3, 200, 201, true, -1, QStringLiteral("Sähköisen allekirjoituksen palvelu on tyhjä."),
       IDI_ERROR, 0, 0, ""},
      {"no service address", 1, 200, 201, false, -1, QStringLiteral("osoitetta ei ole asetettu"), IDI_ERROR, 0, 0, ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Store().Put(QStringLiteral("quorasdata"), 3, {{2, "Kolmas asiakas"}, {455, "1572860-0"}});
    for (int32_t n : {1, 2}) {
      auto kortti = Store().Cards(AsiakasKanta);
      for (auto& [nro, k] : kortti)
        if (nro == n) {
          k.erase(453);
          Store().Put(AsiakasKanta, n, k);
        }
    }
    palvelu.HakuTila = t.HakuTila;
    palvelu.LuontiTila = t.LuontiTila;
    palvelu.Haut.clear();
    palvelu.Luonnit.clear();
    FTalk->Settings().OrvexSignApiUrl = t.Osoite ? palvelu.Osoite() : QString();
    auto* r = Ikkuna();
    Valitse({t.Kortti});
    const QString otsikko = QStringLiteral("Sähköinen allekirjoitus");
    TKysymys kysymys, viesti;
    if (t.Luodaanko >= 0) Vastaa(Script, otsikko, t.Luodaanko == 1, &kysymys);
    if (!t.Viesti.isEmpty()) Vastaa(Script, otsikko, true, &viesti);
    try {
      r->FSahkoinenAllekirjoitus->Click();
    } catch (const EInteractionError& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (t.Luodaanko >= 0) {
      EXPECT_EQ(kysymys.Teksti, QStringLiteral("Y-tunnuksella ei löytynyt organisaatiota. Haluatko luoda uuden "
                                               "organisaation valitun kortin tiedoilla?"));
      EXPECT_TRUE(kysymys.KyllaEi);
    }
    if (!t.Viesti.isEmpty()) {
      EXPECT_TRUE(viesti.Teksti.contains(t.Viesti)) << viesti.Teksti.toStdString();
      EXPECT_EQ(viesti.Ikoni, t.Ikoni);
    }
    EXPECT_EQ(palvelu.Haut.size(), t.Haut);
    EXPECT_EQ(palvelu.Luonnit.size(), t.Luonnit);
    EXPECT_EQ(Store().Field(AsiakasKanta, t.Kortti, 453), t.Tunniste);
    if (t.Haut) {
      const char* odotettu = t.Kortti == 1 ? "2345678-0" : "0737546-2";
      EXPECT_EQ(palvelu.Haut[0], odotettu);
    }
    if (t.Luonnit) {
      const auto j = nlohmann::json::parse(palvelu.Luonnit[0]);
      EXPECT_EQ(j["name"], "Demokaupungin opetustoimi");
      EXPECT_EQ(j["businessId"], "2345678-0");
      EXPECT_EQ(j["country"], "Finland");
      EXPECT_EQ(j["postalAddress"], "Kauppakatu 1");
      EXPECT_EQ(j["postalCode"], "33100");
      EXPECT_EQ(j["municipality"], "Tampere");
      EXPECT_EQ(j["type"], "company");
      EXPECT_EQ(j["affiliate"], "Demokaupunki");
      ASSERT_EQ(j["admins"].size(), 1u);
      EXPECT_EQ(j["admins"][0]["identifier"], "010203A1230");
      EXPECT_EQ(j["admins"][0]["firstName"], "Aino");
      EXPECT_EQ(j["admins"][0]["lastName"], "Aalto");
      EXPECT_EQ(j["admins"][0]["email"], "aino.aalto@demokaupunki.fi");
    }
    Sulje();
  }
}

// Several selected cards: one card must be chosen.
TEST_F(AsiakasRekRuutuTest, OrganisationNeedsOneCard) {
  auto* r = Ikkuna();
  Valitse({1, 2});
  TKysymys k;
  Vastaa(Script, QStringLiteral("Sähköinen allekirjoitus"), true, &k);
  r->FSahkoinenAllekirjoitus->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(k.Teksti, QStringLiteral("Valitse yksi kortti."));
  EXPECT_EQ(k.Ikoni, IDI_INFORMATION);
}

}  // namespace
