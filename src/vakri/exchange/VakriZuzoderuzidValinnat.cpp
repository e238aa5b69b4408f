// Course choices straight from the registry for the base-data window.
#include "Utils/SafeStringList.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"

TSelkarValintaTaulu::TSelkarValintaTaulu() : Oppilaat(std::make_unique<TSafeStringList>()) {}

TSelkarValintaTaulu::~TSelkarValintaTaulu() = default;

TSafeTList* HaeValinnatZuzoderuzid(TVakriKoulu*, TSafeTList*, TVakriSiirtoOpts) { return new TSafeTList(); }

TSelkarValintaTaulu* EtsiValintaTaulu(TVakriKoulu*, TSafeTList*, int32_t, float, const QString&) { return nullptr; }

void AsetaValinnanOppilaat(TSelkarValintaTaulu*, const QString&) {}
