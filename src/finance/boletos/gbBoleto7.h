#pragma once
// The printed boleto: one A4 page with the company's control copy, the payer's receipt and the
// compensation slip (typed line and bars), drawn by the report engine and previewed, printed or
// saved as PDF by TgbTitulo's operations.

#include "finance/boletos/gbCobranca.h"
#include "platform/report/report.h"

#include <QString>

namespace zx {

// What the program's settings give the printed boleto: image files (an empty path prints no
// picture) and the web addresses of the cooperatives' notice line.
struct ConfiguracaoBoleto {
    QString logo_caixa;        // bank 104's header
    QString logo_cooperativa;  // bank 085's header, every layout
    QString site_cooperativa;  // notice of bank 085 under any layout but "CRED CREA"
    QString site_cred_crea;    // notice of bank 085 under "CRED CREA"
};

// Set by the program at start-up from its settings; read at every boleto.
ConfiguracaoBoleto& configuracao_boleto();
// The [Boleto] section of the workstation's start-up file: LogoCaixa, LogoCooperativa (image
// files, relative to the program's folder when not absolute), SiteCooperativa, SiteCredCrea.
void le_configuracao_boleto(const QString& arquivo_ini, const QString& pasta_programa);

// The boleto page: its report of one band holding the three sections' boxes; PreencheBoleto
// fills the values. Element names end in the section number (1, 2, 3).
class TBoleto {
public:
    TBoleto();
    TBoleto(const TBoleto&) = delete;
    TBoleto& operator=(const TBoleto&) = delete;

    report::Report Impressao;
    report::Band& Banda() { return *banda_; }
    report::Element& Elemento(const QString& nome) { return banda_->element(nome); }

private:
    report::Band* banda_ = nullptr;
};

// Fills every box of the three sections from the title (whose Convenio it pads with zeros to at
// least 6 digits, 5 for bank 399). Raises ErroBoleto before anything is drawn when the bank or
// the barcode refuses the title.
void PreencheBoleto(TgbTitulo& titulo, TBoleto& boleto);

// Amounts as the boleto prints them: "1.234,56", whatever the workstation's locale.
QString valor_boleto(TMoeda valor);

}  // namespace zx
