#pragma once
// The statement of the cash and bank accounts: each account's entries with the balance the
// database keeps after each, entry by entry or summed by day (and customer), or one line per day
// with the balance stored at its close. Both windows share their filters, their query and the
// balance lookups.

#include "forms/relatorio.h"

#include <QDate>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <utility>

class QCheckBox;

namespace zx::db {
class Statement;
}

namespace zx::relatorios_financeiros {

// Told of each look-up of an account's balance before a date the windows make (the benchmark
// counts them: one per account, however many rows it prints).
inline int buscas_saldo_anterior = 0;

// A stored balance of an account: the entry found (its date and SALDO), or none.
struct SaldoGravado {
    bool achado = false;
    QDate data;
    double saldo = 0;
};

// The three balance look-ups on the main connection, each one statement prepared once and run
// again for every account and date asked; the answers of one run are kept, so a page laid out
// twice asks nothing twice.
class SaldosConta {
public:
    enum class Busca { Anterior, Dia, Ultimo };

    SaldosConta();
    ~SaldosConta();
    SaldosConta(const SaldosConta&) = delete;
    SaldosConta& operator=(const SaldosConta&) = delete;

    // The last entry before `data` (Anterior), the last of `data` (Dia) or the latest of all
    // from `data` on (Ultimo).
    SaldoGravado busca(Busca b, int conta, const QDate& data);
    // Forgets the answers: the next run reads the balances as they are then.
    void esquece();

private:
    std::unique_ptr<db::Statement> consultas_[3];
    std::map<std::pair<int, QDate>, SaldoGravado> respostas_[3];
};

// The layouts: every entry with its stored balance; summed by day, customer and reference or
// by day with a running balance; one line per day with the balance at its close (summary).
enum class LayoutExtrato { Lancamentos, DiaCliente, Dia, Resumo };

class RelatorioExtrato : public forms::JanelaRelatorio {
public:
    RelatorioExtrato(bool detalhado, QWidget* pai);
    ~RelatorioExtrato() override;

protected:
    std::string consulta(const std::string& filtro) const override;
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override;
    void monta_membro(QString& filtro) override;

private:
    bool detalhado_;
    // "Dia" stays as it was through "Limpar": it is not one of the frame's options.
    QCheckBox* agrupar_dia_ = nullptr;
    LayoutExtrato layout_ = LayoutExtrato::Lancamentos;
    SaldosConta saldos_;
};

}  // namespace zx::relatorios_financeiros
