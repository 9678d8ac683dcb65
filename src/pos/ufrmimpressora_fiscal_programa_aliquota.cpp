/*
 * Collects a tax rate and its kind, ISS or ICMS, and hands both to the fiscal printer layer. The
 * base class runs the steps: valida parses the edit into aliquota_, and programa later sends that
 * number with the label of the checked radio, so programa relies on a valida that passed.
 */
#include "pos/ufrmimpressora_fiscal_programa_aliquota.h"

#include "platform/ui/formato.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <QGroupBox>
#include <QLineEdit>

namespace zx {

Tfrmimpressora_fiscal_programa_aliquota::Tfrmimpressora_fiscal_programa_aliquota(QWidget* pai)
    : JanelaProgramaImpressoraFiscal(pai, QStringLiteral("frmimpressora_fiscal_programa_aliquota"),
                                     QStringLiteral("Programa Alíquota Tributária"), true) {
    edtaliquota_ = adicionaCampo("edtaliquota", QStringLiteral("Alíquota"), 70);
    edtaliquota_->setInputMask(QStringLiteral("##,##"));
    rgsituacao_ = adicionaGrupo("rgsituacao", QStringLiteral(" Situação "),
                                {QStringLiteral("ISS"), QStringLiteral("ICMS")});
}

void Tfrmimpressora_fiscal_programa_aliquota::limpa() {
    edtaliquota_->clear();
    // Index 1 is ICMS, the second label given to adicionaGrupo; reordering the labels changes this
    // default.
    escolhe(rgsituacao_, 1);
    edtaliquota_->setFocus();
}

void Tfrmimpressora_fiscal_programa_aliquota::valida() {
    const auto aliquota = ui::leNumero(edtaliquota_->text());
    // Unreadable text and zero are both refused, and so is a negative rate, since the mask's #
    // also accepts a sign.
    if (!aliquota || !(*aliquota > 0)) {
        recusa(edtaliquota_,
               QStringLiteral("Alíquota Tributária não Informada ou Inválida. Verifique..."));
    }
    aliquota_ = *aliquota;
}

QString Tfrmimpressora_fiscal_programa_aliquota::pergunta() const {
    return QStringLiteral(
        "Desejas Realmente Programar a Alíquota Tributária na Impressora Fiscal ?");
}

void Tfrmimpressora_fiscal_programa_aliquota::programa() {
    // The radio's caption itself is the argument, so rewording a label changes what the printer
    // layer receives.
    ecf::programa_aliquota_impressora_fiscal(textoEscolhido(rgsituacao_), aliquota_);
}

QString Tfrmimpressora_fiscal_programa_aliquota::sucesso() const {
    return QStringLiteral("Alíquota Tributária Cadastrada na Impressora Fiscal. Verifique...");
}

}  // namespace zx
