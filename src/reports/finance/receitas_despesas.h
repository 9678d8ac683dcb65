#pragma once
// The revenue and expense reports: the entries of a period under their cost centres and
// chart-of-accounts accounts, entry by entry (detailed) or one sum per account (summary). The
// four windows share their filters, their query and their page; the expense ones add the
// supplier, the vehicle and the expense types.

#include "forms/relatorio.h"

#include <QString>

#include <memory>
#include <string>

class QLineEdit;

namespace zx::relatorios_financeiros {

enum class Lancamento { Receita, Despesa };

class RelatorioLancamentos : public forms::JanelaRelatorio {
public:
    RelatorioLancamentos(Lancamento lancamento, bool detalhado, QWidget* pai);
    ~RelatorioLancamentos() override;

protected:
    std::string consulta(const std::string& filtro) const override;
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override;
    void monta_membro(QString& filtro) override;
    void limpa_membro() override;

private:
    struct Veiculo;
    RelatorioLancamentos(Lancamento lancamento, bool detalhado, std::shared_ptr<Veiculo> veiculo,
                         QWidget* pai);
    void monta_veiculo();
    void monta_veiculo_banda();
    void monta_tipos_despesa(QString& filtro);

    Lancamento lancamento_;
    bool detalhado_;
    std::unique_ptr<Veiculo> veiculo_;
};

}  // namespace zx::relatorios_financeiros
