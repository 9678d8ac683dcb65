#pragma once
// The employees and working periods of a workshop order item: the "Func." and "Horas" columns of
// the closing window's grid and the window "Funcionários da Ordem de Serviço" over the closing
// window's employee lines, filtered to the item.

#include "platform/ui/janela.h"

#include <QString>

#include <memory>
#include <optional>

namespace zx {
namespace db {
class ClientDataSet;
}
namespace ordem_servico {

class BaixaOrdemServico;

// The duration from `inicial` to `final` ("hh:mm"); "00:00" when either is blank or unreadable,
// the end is "00:00" or the difference is not positive.
QString calcula_total_horas(const QString& inicial, const QString& final);
// Two "hh:mm" durations added (anything after the minutes, such as the window's ":ss", left
// out); hours go past 24 and past 99. "00:00" when either is blank or unreadable.
QString soma_horas(const QString& a, const QString& b);

// The minutes of a duration "h...h:mm" (hours may pass 24; ":ss" after the minutes is left out):
// 0 for a blank text (an empty mask included), none when it cannot be read.
std::optional<int> le_duracao(const QString& texto);
// Minutes as "hh:mm" (or "hh:mm:ss"), the hours with at least two digits and past 24 as they are.
QString formata_duracao(int minutos, bool segundos = false);

// The employee lines' own rules (new line numbering, a line of an unknown employee removed).
void liga_funcionarios_ordem_servico(BaixaOrdemServico& janela, db::ClientDataSet& linhas);
// "Func." typed on the current item.
void funcionario_item_digitado(BaixaOrdemServico& janela, const QString& texto);
// "Func."'s lookup (ellipsis or F4).
void consulta_funcionario_item(BaixaOrdemServico& janela);
// "Horas"'s ellipsis or F4: the employees window over the item's lines; its total becomes HORAS.
void horas_item(BaixaOrdemServico& janela);

// The working periods of the closing window's current item (its employee lines, filtered to the
// item by the caller). "Gravar" leaves their sum in `total_horas_funcionarios`; "Sair" and Esc
// leave it empty.
class Tfrmmov_ordem_servico_funcionario : public ui::Janela {
public:
    explicit Tfrmmov_ordem_servico_funcionario(BaixaOrdemServico& baixa, QWidget* pai = nullptr);
    ~Tfrmmov_ordem_servico_funcionario() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace ordem_servico
}  // namespace zx
