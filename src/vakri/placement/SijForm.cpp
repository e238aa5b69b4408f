/*
 * Implements the placement window, which offers the mini-timetables command while no such window
 * is open for its school and maps its period and shown object to another school.
 */
#include "vakri/placement/SijForm.h"

#include "vakri/placement/MiniForm.h"

TSijForm::TSijForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwSijoittelu, true) {}

TSijForm::~TSijForm() = default;

void TSijForm::ReleaseSubForms() {}

void TSijForm::Naytetaan() {
  // A mini window of another school does not disable the command.
  UusiMenu()->PienoisJarjEnabled(!IsMiniRuutuOpen());
  UusiMenu()->OnAvaaPienoisJarj = [this](TForm*& Formi, TJakso*&, TPalkki*&, bool&) { Formi = this; };
}

void TSijForm::SetValitutOliot(const QByteArray& Oliot) { FValitutOliot = Oliot; }

bool TSijForm::IsMiniRuutuOpen() const {
  TMiniForm* mini = FindMiniForm();
  return mini && mini->Koulu() == FKoulu;
}

uint32_t TSijForm::FindJakso(TVakriKoulu* Koulu) const { return VastaavaJakso(FKoulu, FNaytettavaJakso, Koulu); }

uint32_t TSijForm::FindNaytettava(TVakriKoulu* Koulu, TPalkki*) const {
  return VastaavaResurssi(FKoulu, FNaytettavaOlio, Koulu);
}
