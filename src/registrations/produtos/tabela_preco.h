#pragma once
// The sales price tables ("Tabela de Preço de Venda dos Produtos"): a numbered, dated and named
// list of products with the price each takes under the table, typed item by item or imported
// from the products that pass a filter, and printed as a list.

#include "forms/janela_movimento.h"
#include "platform/db/value.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zx::forms {
struct ColunaRelatorio;
}

namespace zx::produtos {

// How the table's items are keyed in, from the company's switches: by product reference, by
// barcode (simple barcodes) or by product code.
enum class IdentificacaoTabela { Referencia, CodigoBarra, Produto };
IdentificacaoTabela identificacao_tabela_preco();

// The stock signs and activities the import lists, as the filter window's boxes say.
struct ListagemImportacao {
    bool ativos = true, inativos = false;
    bool positivo = true, zerado = false, negativo = false;
};
// The activity and stock conditions of the import ("  AND PR.INATIVO = '1'  AND PR.ESTOQUE > 0").
std::string condicao_listagem_importacao(const ListagemImportacao& l);

// The import's filter window ("Importação dos Produtos"): false when it was left without
// "Filtrar"; otherwise the condition (" WHERE PR.EMPRESA = :EMPRESA ...") and its values.
bool escolhe_filtro_importacao(QWidget* pai, std::string& condicao, std::map<std::string, db::Value>& valores);

// The list of a price table's items under `colunas` to the destination the user picks (no
// text-mode printing), with "N Produtos" at its foot; `textos` sets the report's title and
// filter lines once one is picked. As many copies as asked when printed. False when the dialog
// was left without a destination.
bool imprime_lista_tabela_preco(QWidget* janela, db::ClientDataSet& itens,
                                const std::vector<forms::ColunaRelatorio>& colunas,
                                const std::function<void()>& textos);

// The product lookup from a price table's item grid, searching by the item's description: the
// code chosen (0: none), with the item put in edit (or a new one appended) to take it.
int consulta_produto_item(QWidget* janela, db::ClientDataSet& item);

class Tfrmmov_tabela_preco_venda : public forms::JanelaMovimento {
    Q_OBJECT

public:
    struct Produto;
    explicit Tfrmmov_tabela_preco_venda(QWidget* pai = nullptr);

    IdentificacaoTabela identificacao() const { return modo_; }
    void btnimprimirClick();
    void btnexcluirClick();
    void sbconsultaClick();
    void lblimportarClick();
    // Appends every product that passes the condition and is not in the table yet.
    void importa_produtos(const std::string& condicao, const std::map<std::string, db::Value>& valores);

protected:
    void novoRegistro() override;
    void valida() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void abreNumero(int numero);
    void preencheItem(db::ClientDataSet& item, const std::optional<Produto>& p, const QString& identificacao);
    void digitaIdentificacao(db::Field& campo, const QString& texto);
    void digitaPreco(db::Field& campo, const QString& texto);
    void digitaFornecedor(db::Field& campo, const QString& texto);
    void consultaProduto();
    void consultaFornecedor();
    // Unsaved changes are dropped only after the user agrees.
    bool podeDescartar();
    bool imprime(int numero);

    IdentificacaoTabela modo_;
    bool carregando_ = false;
};

std::unique_ptr<QDialog> cria_mov_tabela_preco_venda(QWidget* pai);
void registra_telas_tabela_preco();

}  // namespace zx::produtos
