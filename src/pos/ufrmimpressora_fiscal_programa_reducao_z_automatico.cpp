/*
 * Programs the printer's automatic Reduction Z from a choice between Não and Sim. The chosen
 * item's index is also the value sent, so Não goes out as "0" and Sim as "1". The overrides supply
 * the steps of the base window: the reset to Não, the question, the printer call, the success text
 * and the accepted close.
 */
#include "pos/ufrmimpressora_fiscal_programa_reducao_z_automatico.h"

#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <QGroupBox>

namespace zx {

Tfrmimpressora_fiscal_programa_reducao_z_automatico::
    Tfrmimpressora_fiscal_programa_reducao_z_automatico(QWidget* pai)
    : JanelaProgramaImpressoraFiscal(
          pai, QStringLiteral("frmimpressora_fiscal_programa_reducao_z_automatico"),
          QStringLiteral("Programa Emissão da Redução Z Automático"), false) {
    rgopcao_ = adicionaGrupo("rgopcao", QStringLiteral(" Opção "),
                             {QStringLiteral("Não"), QStringLiteral("Sim")});
}

void Tfrmimpressora_fiscal_programa_reducao_z_automatico::limpa() {
    escolhe(rgopcao_, 0);
    focaGrupo(rgopcao_);
}

QString Tfrmimpressora_fiscal_programa_reducao_z_automatico::pergunta() const {
    return QStringLiteral("Desejas Realmente Programar a Emissão da Redução Z Automático ?");
}

void Tfrmimpressora_fiscal_programa_reducao_z_automatico::programa() {
    ecf::programa_reducao_z_automatica_impressora_fiscal(QString::number(itemEscolhido(rgopcao_)));
}

QString Tfrmimpressora_fiscal_programa_reducao_z_automatico::sucesso() const {
    // Index 1 is Sim by the order given in the constructor; changing that order would change both
    // this text and the value programa sends.
    return itemEscolhido(rgopcao_) == 1
               ? QStringLiteral("Emissão da Redução Z Automático Ativado. Verifique...")
               : QStringLiteral("Emissão da Redução Z Automático Desativado. Verifique...");
}

void Tfrmimpressora_fiscal_programa_reducao_z_automatico::conclui() {
    accept();
}

}  // namespace zx
