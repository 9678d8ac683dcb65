/*
 * Implements three payment-form dialogs on one shared class, each differing in its texts, its
 * length limits and the printer command it passes as a function. The shared class reads and checks
 * the description, then calls that function with it. The fiscal coupon dialog adds a yes/no TEF
 * group, whose index travels with the description.
 */
#include "pos/ufrmimpressora_fiscal_programa_forma_pagamento.h"

#include "common/uglobal.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <QGroupBox>
#include <QLineEdit>

#include <utility>

namespace zx {
namespace {

// Builds a 16-character limit for every model of one brand, since the model list is empty. The
// voucher text carries its own leading space: " do CNFV" with DARUMA gives "Pagamento do CNFV para
// a Impressora Fiscal DARUMA".
LimiteDescricaoImpressora limiteFormaPagamento(const char* marca, const QString& comprovante) {
    const QString m = QString::fromLatin1(marca);
    return {m,
            {},
            16,
            QStringLiteral("A Descrição da Forma de Pagamento%1 para a Impressora Fiscal %2")
                    .arg(comprovante, m) +
                QStringLiteral("\rnão pode ser Maior que 16 Caracteres. Verifique...")};
}

}  // namespace

JanelaFormaPagamentoImpressora::JanelaFormaPagamentoImpressora(
    QWidget* pai, Textos textos, std::function<void(const QString&)> comando)
    : JanelaProgramaImpressoraFiscal(pai, textos.tela, textos.titulo, true),
      textos_(std::move(textos)),
      comando_(std::move(comando)) {
    edtdescricao_ = adicionaDescricao("edtdescricao", textos_.rotulo);
}

QString JanelaFormaPagamentoImpressora::descricao() const {
    // Validation and the command both take the text from here, so the string tested for emptiness
    // is the one sent, without outer spaces.
    return edtdescricao_->text().trimmed();
}

void JanelaFormaPagamentoImpressora::limpa() {
    edtdescricao_->clear();
    edtdescricao_->setFocus();
}

void JanelaFormaPagamentoImpressora::valida() {
    // A description made only of spaces counts as empty and is refused before the length is looked
    // at.
    if (descricao().isEmpty()) {
        recusa(edtdescricao_, textos_.nao_informado);
    }
    confereLimite(edtdescricao_, textos_.limites);
}

void JanelaFormaPagamentoImpressora::programa() {
    comando_(descricao());
}

Tfrmimpressora_fiscal_programa_forma_pagamento::Tfrmimpressora_fiscal_programa_forma_pagamento(
    QWidget* pai)
    : JanelaFormaPagamentoImpressora(
          pai,
          {QStringLiteral("frmimpressora_fiscal_programa_forma_pagamento"),
           QStringLiteral("Programa Forma de Pagamento"),
           QStringLiteral("Descrição da Forma de Pagamento"),
           QStringLiteral("Descrição da Forma de Pagamento não Informado. Verifique..."),
           QStringLiteral(
               "Desejas Realmente Programar a Forma de Pagamento na Impressora Fiscal ?"),
           QStringLiteral("Forma de Pagamento Cadastrado na Impressora Fiscal. Verifique..."),
           {limiteFormaPagamento("BEMATECH", {}), limiteFormaPagamento("DARUMA", {})}},
          [this](const QString& d) {
              // The lambda is created before rgpermite_tef_ exists, which works because it reads
              // the member only when programa runs. The index goes as text: "0" for Não, "1" for
              // Sim.
              ecf::programa_forma_pagamento_impressora_fiscal(
                  d, QString::number(itemEscolhido(rgpermite_tef_)));
          }) {
    rgpermite_tef_ = adicionaGrupo("rgpermite_tef", QStringLiteral(" Permite Operação TEF "),
                                   {QStringLiteral("Não"), QStringLiteral("Sim")});
}

void Tfrmimpressora_fiscal_programa_forma_pagamento::limpa() {
    // The choice is reset even where the group is hidden, so on other brands the command still
    // gets "0" instead of the "-1" of an unchosen group.
    escolhe(rgpermite_tef_, 0);
    // Only Bematech's command takes whether the form may be paid through TEF.
    rgpermite_tef_->setVisible(marca_impressora_fiscal == QLatin1String("BEMATECH"));
    // The shared reset comes last and leaves the focus on the description.
    JanelaFormaPagamentoImpressora::limpa();
}

// Only DARUMA has a length limit here; on other brands this dialog refuses nothing but an empty
// description. The command needs no dialog state, so its lambda captures nothing.
Tfrmimpressora_fiscal_programa_forma_pagamento_CNFV::
    Tfrmimpressora_fiscal_programa_forma_pagamento_CNFV(QWidget* pai)
    : JanelaFormaPagamentoImpressora(
          pai,
          {QStringLiteral("frmimpressora_fiscal_programa_forma_pagamento_CNFV"),
           QStringLiteral("Programa Forma de Pagamento do CNFV"),
           QStringLiteral("Descrição da Forma de Pagamento do Comprovante não Fiscal Vinculado"),
           QStringLiteral("Descrição da Forma de Pagamento do CNFV não Informado. Verifique..."),
           QStringLiteral(
               "Desejas Realmente Programar a Forma de Pagamento do CNFV na Impressora Fiscal ?"),
           QStringLiteral(
               "Forma de Pagamento do CNFV Cadastrado na Impressora Fiscal. Verifique..."),
           {limiteFormaPagamento("DARUMA", QStringLiteral(" do CNFV"))}},
          [](const QString& d) { ecf::programa_forma_pagamento_cnfv_impressora_fiscal(d); }) {}

// Same arrangement as the CNFV dialog, with its own command and a DARUMA message naming the CNFNV.
// Keep texts and command paired when copying one dialog into another.
Tfrmimpressora_fiscal_programa_forma_pagamento_CNFNV::
    Tfrmimpressora_fiscal_programa_forma_pagamento_CNFNV(QWidget* pai)
    : JanelaFormaPagamentoImpressora(
          pai,
          {QStringLiteral("frmimpressora_fiscal_programa_forma_pagamento_CNFNV"),
           QStringLiteral("Programa Forma de Pagamento do CNFNV"),
           QStringLiteral(
               "Descrição da Forma de Pagamento do Comprovante não Fiscal Não Vinculado"),
           QStringLiteral("Descrição da Forma de Pagamento do CNFNV não Informado. Verifique..."),
           QStringLiteral(
               "Desejas Realmente Programar a Forma de Pagamento do CNFNV na Impressora Fiscal ?"),
           QStringLiteral(
               "Forma de Pagamento do CNFNV Cadastrado na Impressora Fiscal. Verifique..."),
           {limiteFormaPagamento("DARUMA", QStringLiteral(" do CNFNV"))}},
          [](const QString& d) { ecf::programa_forma_pagamento_cnfnv_impressora_fiscal(d); }) {}

}  // namespace zx
