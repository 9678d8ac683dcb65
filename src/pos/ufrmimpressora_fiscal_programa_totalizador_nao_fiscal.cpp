/*
 * Programs the description of a non-fiscal totaliser under an index typed by the operator. Key
 * presses in the index field go through eventFilter, valida checks the index, then the
 * description, then its length for the printer in use, and programa sends both. The check and the
 * printer call both read the index through indice(), so they work on the same number.
 */
#include "pos/ufrmimpressora_fiscal_programa_totalizador_nao_fiscal.h"

#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace zx {
namespace {

const QString& textoTotalizadorBematech() {
    static const QString t =
        QStringLiteral("A Descrição do Totalizador não Fiscal para a Impressora Fiscal BEMATECH\r");
    return t;
}

const QString& textoTotalizadorDaruma() {
    static const QString t =
        QStringLiteral("A Descrição do Totalizador não Fiscal para a Impressora Fiscal DARUMA\r");
    return t;
}

// The rows of a brand with models come before the brand's row for any other model.
std::vector<LimiteDescricaoImpressora> limitesTotalizador() {
    // An empty model list makes a row apply to the brand's other models: a DARUMA FS 600 stops at
    // 15 characters, another DARUMA at 19.
    return {
        {QStringLiteral("BEMATECH"),
         {QStringLiteral("MP-2100 TH FI")},
         15,
         textoTotalizadorBematech() +
             QStringLiteral(
                 "Modelo MP-2100 TH FI não pode ser Maior que 15 Caracteres. Verifique...")},
        {QStringLiteral("BEMATECH"),
         {},
         19,
         textoTotalizadorBematech() +
             QStringLiteral("não pode ser Maior que 19 Caracteres. Verifique...")},
        {QStringLiteral("DARUMA"),
         {QStringLiteral("FS 600"), QStringLiteral("FS 2100 T")},
         15,
         textoTotalizadorDaruma() +
             QStringLiteral(
                 "Modelo FS 600 ou FS 2100 T não pode ser Maior que 15 Caracteres. Verifique...")},
        {QStringLiteral("DARUMA"),
         {},
         19,
         textoTotalizadorDaruma() +
             QStringLiteral("não pode ser Maior que 19 Caracteres. Verifique...")},
    };
}

// Keys whose character the index takes besides the digits: 7, Backspace, Tab, Enter and Esc.
bool caractereAceitoIndice(QChar c) {
    // Control keys can arrive with a character as their text, so they have to be let through here;
    // otherwise Tab, Enter or Backspace would beep and be swallowed.
    return c.isDigit() || c.unicode() == 7 || c.unicode() == 8 || c.unicode() == 9 ||
           c.unicode() == 13 || c.unicode() == 27;
}

}  // namespace

Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::
    Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal(QWidget* pai)
    : JanelaProgramaImpressoraFiscal(
          pai, QStringLiteral("frmimpressora_fiscal_programa_totalizador_nao_fiscal"),
          QStringLiteral("Programa Totalizador não Fiscal"), true) {
    edtindice_ = adicionaCampo("edtindice", QStringLiteral("Nº indice"), 50);
    edtindice_->setAlignment(Qt::AlignRight);
    edtdescricao_ =
        adicionaDescricao("edtdescricao", QStringLiteral("Descrição do Totalizador não Fiscal"));
}

// The zero put in front lets an empty field read as 0, while "12" becomes "012" and still reads as
// 12.
int Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::indice() const {
    // Too many digits for an integer read as 0, which the check refuses.
    return (QStringLiteral("0") + edtindice_->text()).toInt();
}

void Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::limpa() {
    edtindice_->clear();
    edtdescricao_->clear();
    edtindice_->setFocus();
}

void Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::valida() {
    if (!(indice() > 0)) {
        recusa(edtindice_,
               QStringLiteral("Número do Indice não Informado ou Inválido. Verifique..."));
    }
    // Trimming serves this test only, so a description of blanks counts as missing; programa sends
    // the text as it was typed.
    if (edtdescricao_->text().trimmed().isEmpty()) {
        recusa(edtdescricao_,
               QStringLiteral("Descrição do Totalizador não Fiscal não Informado. Verifique..."));
    }
    confereLimite(edtdescricao_, limitesTotalizador());
}

QString Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::pergunta() const {
    return QStringLiteral("Desejas Realmente Programar o Totalizador não Fiscal ?");
}

void Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::programa() {
    ecf::programa_totalizador_nao_fiscal_impressora_fiscal(indice(), edtdescricao_->text());
}

QString Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::sucesso() const {
    return QStringLiteral("Programa Totalizador não Fiscal Cadastrado. Verifique...");
}

// Filters key presses on the index field alone. Answering true keeps a refused character out of
// the field after the beep; everything else goes on to the base window.
bool Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal::eventFilter(QObject* alvo,
                                                                        QEvent* evento) {
    if (alvo == edtindice_ && evento->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        // Keys that type no character (arrows, Delete, Home) are no characters to filter.
        if (texto.size() == 1 && texto.at(0) != QChar(127) && !caractereAceitoIndice(texto.at(0))) {
            QApplication::beep();
            return true;
        }
    }
    return JanelaProgramaImpressoraFiscal::eventFilter(alvo, evento);
}

}  // namespace zx
