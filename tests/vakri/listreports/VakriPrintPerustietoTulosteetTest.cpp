// The base-data window's period distributions, lesson lists and hour
// distribution, and the grouping window's summary, printed from the demo
// school as their menus start them: each page looked at at 96 dpi, in the
// preview and through a PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "support/TestSupport.h"
#include "vakri/listreports/VakriPrintJakauma.h"
#include "vakri/listreports/VakriPrintJaksotus.h"
#include "vakri/listreports/VakriPrintJaksotusKooste.h"
#include "vakri/listreports/VakriPrintTunnit.h"
#include "vakri/mainwin/VakriPerustietoTulosteet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "vakri/reports/TulostusVakriSivu.h"

namespace {

// The first objects of a list, of one kind when Tyyppi is given.
TSafeTList* Lista(TSafeTList* l, int Lkm, int Tyyppi = 0) {
  // The caller owns the returned list; the lambdas in Tapaukset take it over at once with a
  // unique_ptr. It holds at most Lkm pointers, fewer when the source runs out: asking for 6 of a
  // list of 4 gives 4.
  auto* v = new TSafeTList();
  for (int i = 0; i < l->Count() && v->Count() < Lkm; ++i)
    if (!Tyyppi || static_cast<TVakriBaseClass*>(l->Items(i))->Tyyppi() == Tyyppi) v->Add(l->Items(i));
  return v;
}

// Each case goes through the same three steps: Aloita builds and sets up the report, Dialogi
// queues the answers to its print dialog, and the test then calls Tulosta, which opens that
// dialog. Dialogi therefore has to come before Tulosta. All cases share the one school made in
// SetUpTestSuite.
class VakriPrintPerustietoTulosteetTest : public DemoRaporttiTest {
 protected:
  // The demo school as served, with its showcase.
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
    LaskettavatTunnit();
  }
  // One printout to try. Kuva names the rendered image and also serves as the key by which the PDF
  // test picks its cases.
  struct Tapaus {
    const char* Luokka;  // empty: not a base-data item
    const char* Kuva;
    // A factory rather than a finished report, so a report comes into being only when its own case
    // runs.
    std::function<TVakriCustomTuloste*()> Luo;
    int Tab;  // the dialog tab to check the objects of, -1 to keep the list
  };
  // The report of a case as its menu item starts it.
  static TVakriCustomTuloste* Aloita(const Tapaus& t) {
    TVakriCustomTuloste* r = t.Luo();
    r->SetKoulu(Koulu());
    // A school with no current period system falls back to the default one used in calculation.
    r->SetJaksoJarj(Koulu()->CurrentJaksoJarj() ? Koulu()->CurrentJaksoJarj() : Koulu()->DefaultJaksoJarjLaskennassa(false));
    return r;
  }
  static std::vector<Tapaus> Tapaukset() {
    // The generic parameter keeps the report's own class, so setters declared separately in each
    // report class can be called, and the result is cast to the common base. The list is freed
    // when the lambda returns, so the report must have taken what it needs from it by then.
    auto jaksotus = [](auto* r, TSafeTList* Valitut, int Tyyppi) {
      std::unique_ptr<TSafeTList> v(Valitut);
      r->SetRastitettavat(v.get());
      r->SetNaytettavaTyyppi(Tyyppi);
      return static_cast<TVakriCustomTuloste*>(r);
    };
    // These reports hold their selection in a list of their own, so the entries are copied into it
    // instead of being passed through a setter.
    auto tunnit = [](auto* r, TSafeTList* Valitut) {
      std::unique_ptr<TSafeTList> v(Valitut);
      r->ValitutOliot()->CopyFrom(*v);
      return static_cast<TVakriCustomTuloste*>(r);
    };
    // The captures copy the helper lambdas into the factories that use them, so a case can still
    // be called after this function has returned. The image names must differ, or one case would
    // overwrite the picture of another.
    return {
        {"TVakriRyhmienJaksotusTuloste", "ryhmienjaksotus.png",
         [=] { return jaksotus(new TVakriRyhmienJaksotusTuloste(), Lista(Koulu()->Ryhmat(), 6, vakrityyppi::Ryhma), 10); }, -1},
        {"TVakriKurssinJaksotusTuloste", "kurssinjaksotus.png",
         [=] { return jaksotus(new TVakriKurssinJaksotusTuloste(), Lista(Koulu()->Kurssit(), 1), 50); }, -1},
        {"TVakriKurssienJaksotuksenKoosteTuloste", "kurssienjaksotuskooste.png",
         [=] { return jaksotus(new TVakriKurssienJaksotuksenKoosteTuloste(), Lista(Koulu()->Kurssit(), 12), 50); }, -1},
        {"TVakriProjektinJaksotusTuloste", "projektijaksotus.png",
         [=] { return jaksotus(new TVakriProjektinJaksotusTuloste(), Lista(Koulu()->Projektit(), 1), 40); }, -1},
        {"TVakriProjektinTunnitTuloste", "projektitunnit.png",
         [=] { return tunnit(new TVakriProjektinTunnitTuloste(), Lista(Koulu()->Projektit(), 2)); }, -1},
        {"TVakriMuuTyoJaksotusTuloste", "muutyojaksotus.png",
         [=] { return jaksotus(new TVakriMuuTyoJaksotusTuloste(), Lista(Koulu()->MuutTehtavat(), 1), 39); }, -1},
        {"TVakriMuuTyoTunnitTuloste", "muutunnit.png",
         [=] { return tunnit(new TVakriMuuTyoTunnitTuloste(), Lista(Koulu()->MuutTehtavat(), 5)); }, -1},
        {"TVakriKurssinTunnitTuloste", "kurssitunnit.png",
         [=] { return tunnit(new TVakriKurssinTunnitTuloste(), Lista(Koulu()->Kurssit(), 4)); }, -1},
        {"TVakriVarauksenTunnitTuloste", "varaustunnit.png",
         [=] { return tunnit(new TVakriVarauksenTunnitTuloste(), Lista(Koulu()->SijoitusTyypit(), 5)); }, -1},
        {"TVakriJakaumaTuloste", "jakauma.png",
         [=] {
           // The distribution gets its classes through a setter of its own, and its Tab of 1 makes
           // Dialogi switch to that tab and check everything listed there.
           auto* r = new TVakriJakaumaTuloste();
           std::unique_ptr<TSafeTList> v(Lista(Koulu()->Luokat(), 6));
           r->SetValitutRivit(v.get());
           return static_cast<TVakriCustomTuloste*>(r);
         },
         1},
        {"", "jaksotuksenyhteenveto.png",
         [=] { return jaksotus(new TVakriJaksotusKoosteTuloste(), Lista(Koulu()->Opettajat(), 8), 2); }, -1},
    };
  }
  // The dialog: the case's objects checked, printed to the preview (or to
  // the file).
  void Dialogi(const Tapaus& t, const QString& Pdf) {
    // This only queues the handler, which runs later inside Tulosta. Pdf is captured by value
    // because the preview test passes a temporary that is gone by then; t is captured by reference
    // and must outlive the call to Tulosta.
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&, Pdf](TCustomForm& lomake) {
      auto& f = static_cast<TTulostusValintaForm&>(lomake);
      if (t.Tab >= 0) {
        // The change handler is called directly, so the checks that follow do not depend on
        // whether setting the index in code raises the event.
        f.TulostettavatTab->SetTabIndex(t.Tab);
        f.TulostettavatTabChange(f.TulostettavatTab);
        for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, true);
      }
      // Hour amounts: every lesson counts whatever its weekly hours.
      if (TComboBox* k = VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriYleiset_TulostaKesto")); k && k->Items()->Count() > 3)
        k->SetItemIndex(3);
      // Every kind of lesson where the kind is the user's choice.
      if (TComboBox* k = VakriTulostusSivu(&f)->Combo(QStringLiteral("VakriYleiset_TulostettavatTunnit")); k && k->Enabled()) {
        // The change event is raised by hand, if one is assigned, so that the form reacts as it
        // would to a user's choice.
        k->SetItemIndex(0);
        if (k->OnChange) k->OnChange(k);
      }
      // Objects already checked by the report stay as they are. Only when nothing at all is
      // checked is the whole list checked, so that there is something to print.
      bool rasteja = false;
      for (int i = 0; i < f.Lista->Count(); ++i) rasteja = rasteja || f.Lista->Checked(i);
      if (!rasteja)
        for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, true);
      if (Pdf.isEmpty()) {
        f.Esikatseluun->Click();
      } else {
        // The answer to the save dialog is queued before the click, because the click is what asks
        // for the file name. The file path goes through the second output tab and the first file
        // format.
        script.ExpectSaveFile(QString(), Pdf);
        f.TulostusTapaTab->SetTabIndex(1);
        f.TulostusTapaTabChange(f.TulostusTapaTab);
        f.Tiedostomuoto->SetItemIndex(0);
        f.KirjoittimelleClick(f.Kirjoittimelle);
      }
      return f.ModalResult();
    });
  }
  TInteractionScript script;
};

TEST_F(VakriPrintPerustietoTulosteetTest, EveryItemPrintsTheDemoSchoolToThePreview) {
  for (const Tapaus& t : Tapaukset()) {
    SCOPED_TRACE(t.Kuva);
    // An empty Luokka marks the grouping window's summary, which has no item in the base-data menu
    // to ask about.
    if (*t.Luokka) {
      EXPECT_TRUE(PerustietoTulosteOn(QString::fromLatin1(t.Luokka))) << "the menu item is enabled";
    }
    TVakriCustomTuloste* r = Aloita(t);
    Dialogi(t, QString());
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // A report that never made its table gives null here, so the assertion below fails with its
    // message instead of the test crashing.
    TEsikatseluForm* e = r->Taulu() ? r->Taulu()->EsikatseluForm() : nullptr;
    ASSERT_NE(e, nullptr) << "the page reached the preview";
    TBitmap kuva;
    EsikatseluSivunKuva(e, 1, QString::fromLatin1(t.Kuva), kuva);
    e->Close();
    ASSERT_GT(kuva.Width(), 300);
    // Pixels to millimetres at 96 dpi: a picture 794 pixels wide gives 794 * 25.4 / 96, about 210
    // mm, the width of A4. The measured areas below follow from it; on that page the margin strip
    // runs from 206 to 210 mm and may not hold one dark pixel.
    const double leveys = kuva.Width() * 25.4 / 96;
    // The title in the header band, the table under it, nothing past the
    // right margin.
    EXPECT_GT(TummatPisteetMm(kuva, 7, 5, leveys / 2, 25), 50) << "the title";
    EXPECT_GT(TummatPisteetMm(kuva, 7, 25, leveys - 7, 120), 150) << "the table";
    EXPECT_EQ(TummatPisteetMm(kuva, leveys - 4, 0, leveys, 280), 0) << "inside the page's right margin";
  }
}

TEST_F(VakriPrintPerustietoTulosteetTest, SummaryAndDistributionThroughAPdf) {
  for (const Tapaus& t : Tapaukset()) {
    // The cases are chosen by image name, so these two names must stay the same as in Tapaukset.
    if (QString::fromLatin1(t.Kuva) != QStringLiteral("jakauma.png") &&
        QString::fromLatin1(t.Kuva) != QStringLiteral("jaksotuksenyhteenveto.png"))
      continue;
    SCOPED_TRACE(t.Kuva);
    // Dropping the four characters of ".png" leaves the base name: "jakauma.png" gives "jakauma",
    // and from it "jakauma.pdf" and "jakauma-pdf.png".
    const QString nimi = QString::fromLatin1(t.Kuva).chopped(4);
    const QString pdf = testsupport::RenderPath(nimi + QStringLiteral(".pdf"));
    // A file left by an earlier run would satisfy the existence check below even if nothing was
    // printed now.
    QFile::remove(pdf);
    TVakriCustomTuloste* r = Aloita(t);
    Dialogi(t, pdf);
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString png = testsupport::RenderPath(nimi + QStringLiteral("-pdf"));
    // Only page 1 is rendered, at 96 dpi so that the same conversion to millimetres holds. With
    // -singlefile the tool adds just ".png" to the given name, without a page number. Any non-zero
    // result, including a tool that cannot be started, skips the rest of the test, the remaining
    // case too.
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QStringLiteral("1"),
                           QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           pdf, png}) != 0)
      GTEST_SKIP() << "no pdftoppm";
    TBitmap kuva;
    kuva.LoadFromFile(png + QStringLiteral(".png"));
    ASSERT_GT(kuva.Width(), 300);
    const double leveys = kuva.Width() * 25.4 / 96;
    EXPECT_GT(TummatPisteetMm(kuva, 7, 25, leveys - 7, 120), 150) << "the table";
  }
}

}  // namespace
