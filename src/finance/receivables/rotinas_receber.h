#pragma once
// What the receivables windows share: the title key of the login state as statement
// parameters, and a grid whose column of the order in force has a blue title.

#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "platform/db/value.h"
#include "platform/ui/modelo_grade.h"

#include <QColor>
#include <QDate>

namespace zx {

// The columns every in-memory list of customer cheques typed for a payment has (SEQ, bank,
// agency, account, number, due date, days, value, holder, note), with the aggregates TOTAL
// (sum of VALOR) and SEQUENCIA (highest SEQ). The caller adds its own and creates the list.
void define_campos_cheque_digitado(db::ClientDataSet& ds);
// A due date typed into a row: stored with DIAS counted from `base`; an empty text clears
// both; a text that is no date (`invalida` + the text) or a date before `base` (`anterior`)
// clears both, is said and stops the typing.
void vencimento_digitado(db::ClientDataSet& ds, db::Field& f, const QString& texto, const QDate& base,
                         const QString& invalida, const QString& anterior);
// Days typed into a row: the due date is `base` plus them; anything else clears DIAS and
// makes the due date today.
void dias_digitados(db::ClientDataSet& ds, const QString& texto, const QDate& base);

// EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE and PARCELA of the title in the login state,
// one column at a time (`poe(nome, valor)`): a statement's parameters or a new row's fields. The
// tables keep the series as text; the listing procedures take it as a number (`serie_numero`).
template <class F>
void poe_chave_titulo(F&& poe, bool serie_numero = false) {
    poe("EMPRESA", db::Value(empresa_atual));
    poe("CAIXA", db::Value(documento_referencia));
    poe("DOCUMENTO", db::Value(tipo_documento));
    poe("CLIENTE", db::Value(cliente_selecionado));
    poe("NUMERO", db::Value(numero_documento));
    poe("SERIE", serie_numero ? db::Value(serie_documento.trimmed().toInt()) : db::Value(serie_documento.trimmed()));
    poe("PARCELA", db::Value(parcela_titulo));
}

template <class P>
void define_chave_titulo(P& p, bool serie_numero = false) {
    poe_chave_titulo([&p](const char* nome, const db::Value& v) { p.param(nome) = v; }, serie_numero);
}

class ModeloOrdemAzul : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;
    // The column painted blue (-1: none), the other titles black.
    void pintaOrdem(int coluna) {
        azul_ = coluna;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::ForegroundRole) {
            return QColor(secao == azul_ ? Qt::blue : Qt::black);
        }
        return ui::ModeloGrade::headerData(secao, o, papel);
    }

private:
    int azul_ = -1;
};

}  // namespace zx
