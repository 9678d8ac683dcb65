#pragma once
// What the corrections of one receivable or payable instalment share: the record read by key
// into a form, the value and the person open only while nothing was paid, the value becoming
// the balance, the required fields, and a save that writes only a real change, the value and the
// person only over the instalment as it still stands.

#include "forms/codigos_cabecalho.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace zx::financeiro {

class JanelaAlteracaoTitulo : public ui::Janela {
protected:
    JanelaAlteracaoTitulo(QWidget* pai, const char* tabela);
    ~JanelaAlteracaoTitulo() override;

    QWidget* controle(const char* nome) const;
    // One row of controls; `botaoApos` names the code whose lookup button follows it.
    void linha(std::initializer_list<ui::Controle> controles, const char* botaoApos = nullptr);
    static ui::Controle data(const char* nome, const QString& rotulo, const char* campo);
    static ui::Controle valor(const char* nome, const QString& rotulo, const char* campo, const QString& formato);
    // The chart of accounts, cost centre and collection instruction rows with their lookups.
    void linhasReferencias();
    // "Gravar", "Limpar", "Sair", F10, and the value's exit.
    void botoes();

    // Nothing paid on it: balance and value equal in cents.
    bool emAberto();
    // The record as read, in edit; `travados` open only while nothing was paid.
    void limpa(std::initializer_list<const char*> travados);

    struct Exigido {
        const char* campo;
        const char* controle;
        const char* rotulo;
    };
    // Dates, a value above 0 and the required codes and texts, each refusal on its field.
    void valida(const std::vector<Exigido>& exigidos);
    // The save of a changed record. When one of `protegidos` (the value, the person, the
    // balance) changed, `emAberto` answers inside the save's transaction whether the stored
    // instalment is still as it was; if not, nothing is written, `mensagem` is told and the
    // window shows the instalment again (`recarrega`).
    void salva(std::initializer_list<const char*> protegidos, const std::function<bool()>& emAberto,
               const QString& mensagem);
    virtual void recarrega() = 0;
    void fecha();

    virtual void btnlimparClick() = 0;
    virtual void btngravarClick();
    virtual void valida() = 0;
    virtual void grava() = 0;

    db::Provider provider_;
    db::ClientDataSet cds_;
    QVBoxLayout* layout_ = nullptr;
    std::unique_ptr<ui::Formulario> form_;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;

private:
    bool protegidoMudou(std::initializer_list<const char*> campos);
    void edtvalorExit();
    bool alterado();
};

}  // namespace zx::financeiro
