#pragma once
// The four figures a receivable title line shows about its lateness: days late, interest per
// day, current interest and current balance, by the receivables' one late-interest rule with
// today's date from the system clock. The title lists of the finance reports read them as if
// they were columns of their query.

#include "platform/report/row_source.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

namespace zx::relatorios_financeiros {

// What a title line prints; an empty optional prints an empty cell.
struct CamposJurosTitulo {
    std::optional<int> dias_atrazo;
    std::optional<double> juros_por_dia;  // 3 places
    std::optional<double> juros_atual;    // 2 places
    double saldo_atual = 0;               // 2 places
};

// The terms of one run: whether interest is worked out at all, the rate typed (per cent a month),
// the company's days of grace and the day the interest runs to.
struct TermosJurosTitulo {
    bool calcular = true;
    double taxa = 0;
    int carencia = 0;
    QDate hoje;
};

// Without "Calcular" only the balance, rounded. Otherwise the rule of the receivables (no rate for
// a customer charged no interest; grace only for a title never paid, and a negative grace counts
// as none), the interest per day being the interest over the days; a settled title shows the days
// from due date to last payment and zeros; days below 1 print empty.
CamposJurosTitulo calcula_campos_juros_titulo(const TermosJurosTitulo& termos,
                                              bool cliente_sem_juros, double saldo,
                                              const QDate& vencimento,
                                              const QDate& ultima_data_pagamento);

// A title list's rows with the four figures added as the fields DIAS_ATRAZO, JUROS_POR_DIA,
// JUROS_ATUAL and SALDO_ATUAL, worked out from R_SALDO, R_VENCIMENTO, R_ULTIMA_DATA_PAGAMENTO and
// CLI_NAO_COBRAR_JUROS_MENSAL of the row as it is read (once per row).
class LinhasJurosTitulo : public report::RowSource {
public:
    LinhasJurosTitulo(report::RowSource& titulos, TermosJurosTitulo termos);

    void rewind() override;
    bool eof() const override { return titulos_.eof(); }
    void next() override;
    QStringList fieldNames() const override;
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;
    qsizetype position() const override { return titulos_.position(); }
    QVariant valueAt(qsizetype position, const QString& name) const override;

private:
    static int campo(const QString& name);
    CamposJurosTitulo calcula(const std::function<QVariant(const QString&)>& coluna) const;
    static QVariant valor(const CamposJurosTitulo& c, int campo);

    report::RowSource& titulos_;
    TermosJurosTitulo termos_;
    mutable std::optional<CamposJurosTitulo> atual_;
};

}  // namespace zx::relatorios_financeiros
