#pragma once
// What the item grid, the employees window, the invoicing, the coupon and the cancellation of a
// service order need of the closing window that shows it (workshop or technical assistance).
// Both closing windows implement it; the handlers never include a window's own header.

#include <QString>

class QWidget;

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
}  // namespace db

namespace ordem_servico {

enum class TipoBaixa { Oficina, AssistenciaTecnica };

class BaixaOrdemServico {
public:
    virtual ~BaixaOrdemServico() = default;

    virtual TipoBaixa tipo() const = 0;
    virtual QWidget* janela() = 0;  // parent of the messages and child windows
    virtual db::Connection& banco() = 0;
    // The screen whose rights are reloaded after a child window: "frmmov_ordem_servico_oficina_mecanica"
    // or "frmmov_ordem_servico_assistencia_tecnica".
    virtual QString tela_privilegio() const = 0;

    // The order (MOV_ORDEM_SERVICO's columns written by key, the joined names read only), its
    // listed items (written to MOV_IT_ORDEM_SERVICO by SEQ) and, for the workshop, every employee
    // line of the order (null for technical assistance).
    virtual db::ClientDataSet& cdsordem_servico() = 0;
    virtual db::ClientDataSet& cdsit_ordem_servico() = 0;
    virtual db::ClientDataSet* cdsit_ordem_servico_funcionario() = 0;

    // The order had no listed item when the window opened: stored items may still change.
    virtual bool permite_alterar_itens() const = 0;
    // MOV_IT_ORDEM_SERVICO held rows of the order (cancelled ones included) when it opened.
    virtual bool possui_itens_gravados() const = 0;
    // "Gravar" enabled: the window edits the order.
    virtual bool edicao_habilitada() const = 0;

    // Pending edits of items and header dropped; order and items read again by NUMERO.
    virtual void recarrega() = 0;
    // The order's row lock. Another station's lock: the header's pending changes dropped, the
    // window read-only, and the database's error passes on.
    virtual void bloqueia_ordem_servico() = 0;
    virtual void libera_bloqueio_registro() = 0;
    virtual void habilita_edicao_ordem_servico() = 0;
    virtual void desabilita_edicao_ordem_servico() = 0;

    // Page " Financeiro " with the focus on the freight field (where refusals leave the user).
    virtual void mostra_financeiro() = 0;
    // Page " Produtos / Serviços " with the focus on the item grid.
    virtual void mostra_itens() = 0;
    // The focus on a named control, switching to its page ("edtseguradora", "edtvalor_franquia").
    virtual void foca_campo(const QString& nome) = 0;
    // Closes the closing window (after a cancellation).
    virtual void fecha() = 0;
};

}  // namespace ordem_servico
}  // namespace zx
