#pragma once
// The family of the fiscal printer programming dialogs: one or two inputs over "OK", "Limpar"
// and "Sair". "OK" checks the inputs, asks the dialog's question, sends one command through the
// printer layer and reports; when the layer aborts (the printer refused, or lacks the command)
// the success message is not shown and the inputs stay as typed. A member declares its inputs
// and its steps; the keys, the buttons and the order of the steps live here.

#include "platform/ui/janela.h"

#include <QString>
#include <QStringList>

#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zx {

// The most characters a description may have on a brand; `modelos` empty: any other model.
struct LimiteDescricaoImpressora {
    QString marca;
    QStringList modelos;
    int maximo = 0;
    QString mensagem;
};

class JanelaProgramaImpressoraFiscal : public ui::Janela {
    Q_OBJECT

public:
    void btnokClick();
    void btnlimparClick();

protected:
    // `limpar`: the dialog has the "Limpar" button.
    JanelaProgramaImpressoraFiscal(QWidget* pai, const QString& tela, const QString& titulo,
                                   bool limpar);

    // An edit with its label above it, in the dialog's column.
    QLineEdit* adicionaCampo(const char* nome, const QString& rotulo, int largura);
    // A description: upper case as typed.
    QLineEdit* adicionaDescricao(const char* nome, const QString& rotulo);
    // A radio group; its items are named `nome` + "_" + the item's index.
    QGroupBox* adicionaGrupo(const char* nome, const QString& titulo, const QStringList& itens);
    static int itemEscolhido(const QGroupBox* grupo);
    static QString textoEscolhido(const QGroupBox* grupo);
    static void escolhe(QGroupBox* grupo, int item);
    // The focus on the group's chosen item.
    static void focaGrupo(QGroupBox* grupo);

    // Shows the validation's message with the focus on the input concerned, and stops "OK".
    [[noreturn]] static void recusa(QWidget* campo, const QString& mensagem);
    // Refuses a trimmed description longer than the printer in use takes.
    static void confereLimite(QLineEdit* campo,
                              const std::vector<LimiteDescricaoImpressora>& limites);

    // "Limpar": inputs emptied, starting items chosen, the focus on the first input.
    virtual void limpa() = 0;
    virtual void valida() {}
    virtual QString pergunta() const = 0;
    virtual void programa() = 0;
    virtual QString sucesso() const = 0;
    // After the success message: "Limpar" again (a member may close instead).
    virtual void conclui();

    void showEvent(QShowEvent* evento) override;

private:
    QVBoxLayout* corpo_ = nullptr;
    QPushButton* btnok_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
};

}  // namespace zx
