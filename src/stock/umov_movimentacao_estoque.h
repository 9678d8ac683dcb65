#pragma once
// "Movimentação do Estoque": entries and exits of stock typed by hand, each line under a coded
// reason whose type says whether it raises or lowers the stock. The window never writes a
// balance: the item table's triggers move it as the lines are stored, changed or deleted.

#include "forms/janela_movimento.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zx::forms {
class CampoCodigo;
}

namespace zx::estoque {

// How the first grid column is typed, fixed by the company for as long as the window is open.
enum class ModoCodigo { Referencia, CodigoBarra, Grade, Produto };

class Tfrmmov_movimentacao_estoque : public forms::JanelaMovimento {
public:
    // Grid columns.
    enum Coluna {
        ColCodigo = 0,
        ColDescricao,
        ColUnidade,
        ColReferencia,
        ColTamanho,
        ColCor,
        ColQuantidade,
        ColMotivo,
        ColDescricaoMotivo,
        ColAtual,
        ColAtualizado,
    };

    explicit Tfrmmov_movimentacao_estoque(QWidget* pai = nullptr);
    ~Tfrmmov_movimentacao_estoque() override;

    ModoCodigo modo() const { return modo_; }
    void btnimprimirClick();
    void btnexcluirClick();

protected:
    void novoRegistro() override;
    void valida() override;

private:
    static forms::DeclaracaoJanelaMovimento declara(ModoCodigo modo,
                                                    Tfrmmov_movimentacao_estoque* eu);
    db::ClientDataSet& itens();
    void ligaCampos();
    void codigoDigitado(const QString& texto);
    void quantidadeDigitada(const QString& texto);
    void motivoDigitado(const QString& texto);
    void aplicaMotivo(int codigo);
    void aplicaFuncionario(const db::Value& codigo);
    void validaItem(db::ClientDataSet& l);
    void consultaProduto();
    void consultaMotivo();
    void abreFilha(const QString& tela);
    void mostraCabecalho();
    bool teclaGradeMovimento(int tecla);

    ModoCodigo modo_;
    forms::CampoCodigo* funcionario_ = nullptr;
    QLineEdit* edtnome_funcionario_ = nullptr;
    QLabel* lblstatus_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
};

// The window's screen and those of its print option dialog.
void registra_movimentacao_estoque();

}  // namespace zx::estoque
