#pragma once
// What the company's payables desk and one supplier's payables window are both made of: a grid
// of PRO_MOV_CONTAS_PAGAR rows with its view choices, sort orders, days late, colours and marks;
// the actions on the title at the cursor (settlement, alteration, deletion, print, the document
// behind it); the filter; the three bulk settlements; and the supplier's details.

#include "finance/payables/baixa_titulos_pagar.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <string>

class QAction;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace zx {
class ModeloOrdemAzul;
namespace pagar {

inline constexpr int kVistaPendentes = 0;
inline constexpr int kVistaPagos = 1;

// Every sort order of a payables grid over the columns it has, `ativa` in force.
void define_ordens_titulos_pagar(db::ClientDataSet& titulos, const std::string& ativa);

// The supplier's details: code, name, financial contact, phones, address with district, city
// with state and CNPJ / CPF.
struct PainelFornecedorPagar {
    QLineEdit *codigo = nullptr, *nome = nullptr, *contato = nullptr, *fone = nullptr,
              *fax = nullptr, *endereco = nullptr, *cidade = nullptr, *cnpj = nullptr;
};
// The panel's read-only fields laid out in `grade` from row `linha` on (three rows).
PainelFornecedorPagar monta_painel_fornecedor_pagar(QWidget* pai, QGridLayout* grade, int linha);
// The person `fornecedor` shown; every field empty when there is none.
void mostra_fornecedor_pagar(const PainelFornecedorPagar& painel, int fornecedor);

// The two windows differ in how they word a refusal (the desk ends with "."), in stamping the
// time of a mark on the title, and in handing a title's key over before its document opens.
enum class JanelaPagar { Empresa, Fornecedor };

// The window both payables windows derive from. The window builds its screen from the parts
// below in its own order, and reloads its grid its own way.
class JanelaContasPagar : public ui::Janela {
protected:
    JanelaContasPagar(QWidget* pai, const QString& nome, const QString& titulo, JanelaPagar janela);
    ~JanelaContasPagar() override;

    // ---- parts of the screen

    // The grid "dbcontas_pagar" with its popup "pm_opcao", double click and column titles.
    void montaGrade();
    // The view choices, then the red captions of the window's keys.
    QHBoxLayout* montaVistas(std::initializer_list<const char*> dicas);
    // "Referência" and "Observação" of the row at the cursor in `grade` from row `linha` on,
    // `largura` columns wide; answers the next free row.
    int montaReferencias(QGridLayout* grade, int linha, int largura);
    // Baixar, Alterar, Excluir, Imprimir, the filter button captioned `filtro`, Limpar and Sair.
    QHBoxLayout* montaBotoes(const QString& filtro);
    // The popup's choices &2 to &6 with the window's captions and the name of its "&6" choice.
    void montaPopup(const std::array<const char*, 5>& legendas, const char* documento);
    QAction* itemPopup(const char* nome, const QString& legenda, std::function<void()> acao);
    // F2, F6, F7 to F9, Ctrl+H, Ctrl+Del and Enter.
    void defineTeclasComuns();
    // The columns of the grid, set once when it is first opened.
    void defineColunas(std::vector<ui::ColunaGrade> colunas) { colunas_ = std::move(colunas); }
    // Rights in force: what writes follows the right to save, "Excluir" the right to delete.
    void habilitaPorDireitos();

    // ---- what each window does its own way

    virtual void filtra() = 0;
    // The row at the cursor changed (not while a reload runs).
    virtual void linhaMudou();
    // After a window opened from here: this window's caption, rights and screen code again.
    virtual void restaura();
    // How the bulk settlements run for this window.
    virtual OpcoesBaixaPagar opcoesBaixa() const { return {}; }

    // ---- the grid

    // Reopens the grid under the rows `poeParametros` selects, keeping the filter and order.
    void abreTitulos(const std::function<void(db::Provider&)>& poeParametros);
    void descartaPendentes();
    int vista() const;
    bool vazio();
    void escolheVista(int i);
    // The window's filter dialog; a filter it gives stays over every reload until "Limpar".
    void btnfiltroClick();
    // The filter taken away and the pending view chosen again.
    void btnlimparClick();

    // ---- actions

    bool abre(const QString& tela);
    bool abreOuAvisa(const QString& tela, const QString& titulo);
    void abreOpcaoImpressao();
    void btnbaixarClick();

    db::Provider provTitulos_;
    db::ClientDataSet titulos_;
    std::string indice_ = "IDXVENCIMENTO";
    std::string filtro_;
    QDate hoje_;
    QTableView* grade_ = nullptr;
    ModeloOrdemAzul* modelo_ = nullptr;
    QButtonGroup* grupo_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction *mnidinheiro_ = nullptr, *mnicheque_empresa_ = nullptr, *mnicheque_cliente_ = nullptr;
    QPushButton *btnbaixar_ = nullptr, *btnalterar_ = nullptr, *btnexcluir_ = nullptr;
    QLineEdit *referencia_ = nullptr, *observacao_ = nullptr;

private:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool recusa(const char* acao, const char* nao_existem);
    void seleciona();
    void historico();
    void baixaSeHabilitado();
    void btnalterarClick();
    void btnimprimirClick();
    void btnexcluirClick();
    void visualizaDocumento();
    void depoisDaBaixa(ResultadoBaixa r);
    void pagamentoDinheiro();
    void pagamentoChequeEmpresa();
    void pagamentoChequeCliente();

    JanelaPagar janela_;
    QString telaFiltro_, tituloFiltro_;
    std::vector<ui::ColunaGrade> colunas_;
};

}  // namespace pagar
}  // namespace zx
