#pragma once
// "Consulta dos Cupons Fiscais": the till documents of the company, by number (COO), customer
// or date of issue, handing back the till, year and number of the one chosen.

#include "forms/consulta.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zx {

class Tfrmcons_cupom_fiscal : public forms::JanelaConsulta {
    Q_OBJECT

public:
    explicit Tfrmcons_cupom_fiscal(QWidget* parent = nullptr);
    static forms::DeclaracaoConsulta declara();

protected:
    void antesDaConsulta() override;
    void showEvent(QShowEvent* e) override;
    std::string condicao() const override;
    std::string consultaPropria() const override;
    void parametros(db::Provider& p) const override;
    QString ajustaPesquisa(int modo, const QString& texto) override;
    void aposConsulta() override;
    void aposSelecionar() override;

private:
    bool filtroCliente() const;
    bool abertura_ = false;
};

}  // namespace zx
