/*
 * Wraps a title list's row source so that four computed figures can be read by name beside the
 * query's own columns. A name is looked up in kCamposJuros first, where its index selects the
 * figure; a name not found there goes on to the wrapped source. The current row's figures are
 * worked out on their first read and kept in atual_ until next() or rewind() drops them, while a
 * read by position works them out afresh. Rows must be moved through this wrapper, since moving
 * the wrapped source directly would leave the old row's figures in atual_.
 */
#include "reports/finance/contas_receber_juros.h"

#include "common/arredondamento.h"
#include "common/juros_titulo.h"

#include <algorithm>
#include <array>
#include <functional>

namespace zx::relatorios_financeiros {
namespace contas_receber_juros {

// The order is tied to the case numbers in valor(), because campo() returns the index found here.
const std::array<QString, 4> kCamposJuros = {
    QStringLiteral("DIAS_ATRAZO"), QStringLiteral("JUROS_POR_DIA"), QStringLiteral("JUROS_ATUAL"),
    QStringLiteral("SALDO_ATUAL")};

}  // namespace contas_receber_juros

using contas_receber_juros::kCamposJuros;

CamposJurosTitulo calcula_campos_juros_titulo(const TermosJurosTitulo& termos,
                                              bool cliente_sem_juros, double saldo,
                                              const QDate& vencimento,
                                              const QDate& ultima_data_pagamento) {
    CamposJurosTitulo c;
    // The three optionals stay empty on this path, so they read as null values rather than as
    // zeros.
    if (!termos.calcular) {
        c.saldo_atual = arredonda_valor(saldo, 2);
        return c;
    }
    const JurosTitulo j =
        calcula_juros_titulo(saldo, vencimento, ultima_data_pagamento, termos.hoje,
                             cliente_sem_juros ? 0.0 : termos.taxa, std::max(0, termos.carencia));
    c.juros_atual = j.juros_atual;
    // The test on the days keeps the division away from zero. Interest of 10.00 over 3 days gives
    // 3.333; without interest the figure is 0.0, not empty.
    c.juros_por_dia = j.juros_atual != 0 && j.dias_atrazo > 0
                          ? arredonda_valor(j.juros_atual / j.dias_atrazo, 3)
                          : 0.0;
    c.saldo_atual = j.saldo_atual;
    if (j.dias_atrazo >= 1) {
        c.dias_atrazo = j.dias_atrazo;
    }
    return c;
}

LinhasJurosTitulo::LinhasJurosTitulo(report::RowSource& titulos, TermosJurosTitulo termos)
    : titulos_(titulos), termos_(std::move(termos)) {}

void LinhasJurosTitulo::rewind() {
    titulos_.rewind();
    atual_.reset();
}

void LinhasJurosTitulo::next() {
    titulos_.next();
    atual_.reset();
}

QStringList LinhasJurosTitulo::fieldNames() const {
    QStringList nomes = titulos_.fieldNames();
    for (const QString& c : kCamposJuros) {
        nomes << c;
    }
    return nomes;
}

bool LinhasJurosTitulo::hasField(const QString& name) const {
    return campo(name) >= 0 || titulos_.hasField(name);
}

int LinhasJurosTitulo::campo(const QString& name) {
    for (std::size_t i = 0; i < kCamposJuros.size(); ++i) {
        if (kCamposJuros[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The column reader is a parameter so that the current row and a row read by position go through
// the same rule.
CamposJurosTitulo LinhasJurosTitulo::calcula(
    const std::function<QVariant(const QString&)>& coluna) const {
    return calcula_campos_juros_titulo(
        termos_, coluna(QStringLiteral("CLI_NAO_COBRAR_JUROS_MENSAL")).toString() == u"2",
        coluna(QStringLiteral("R_SALDO")).toDouble(),
        coluna(QStringLiteral("R_VENCIMENTO")).toDate(),
        coluna(QStringLiteral("R_ULTIMA_DATA_PAGAMENTO")).toDate());
}

QVariant LinhasJurosTitulo::valor(const CamposJurosTitulo& c, int campo) {
    switch (campo) {
        case 0:
            return c.dias_atrazo ? QVariant(*c.dias_atrazo) : QVariant();
        case 1:
            return c.juros_por_dia ? QVariant(*c.juros_por_dia) : QVariant();
        case 2:
            return c.juros_atual ? QVariant(*c.juros_atual) : QVariant();
        // Index 3, the balance. Callers rule out -1 beforehand, since it would land here too.
        default:
            return c.saldo_atual;
    }
}

QVariant LinhasJurosTitulo::value(const QString& name) const {
    const int i = campo(name);
    if (i < 0) {
        return titulos_.value(name);
    }
    if (!atual_) {
        atual_ = calcula([this](const QString& c) { return titulos_.value(c); });
    }
    return valor(*atual_, i);
}

// Leaves atual_ alone, because the position asked for need not be the current row.
QVariant LinhasJurosTitulo::valueAt(qsizetype position, const QString& name) const {
    const int i = campo(name);
    if (i < 0) {
        return titulos_.valueAt(position, name);
    }
    return valor(
        calcula([this, position](const QString& c) { return titulos_.valueAt(position, c); }), i);
}

}  // namespace zx::relatorios_financeiros
