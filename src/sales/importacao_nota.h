#pragma once
// The windows that fill a sales invoice from documents that already exist (sales orders,
// service orders, fiscal coupons, purchase invoices, returns): the kind-of-import dialog and
// the importer family. An importer shows the invoice's customer, loads the source items into
// the working table `tbtemp`, lets the user mark rows (F7 all at once) and on "Importar"
// checks the invoice's item limits and hands everything over through the login state:
// `texto_retorno` "Sim", `cds_importacao` (a clone of `tbtemp`, marked and unmarked rows),
// `observacao_documento`, `valor_frete`, `valor_despesa`, `valor_desconto_item` and the list
// of imported documents.
//
// A member declares (Declaracao) its caption, grid name, extra columns and grid columns, and
// overrides only what differs:
//   - montaFiltros(): builds its filter controls into areaFiltros() (constructor of the member);
//   - limpa(): resets its own filters on "Limpar" (the family has emptied the table already);
//   - its loads: call inicia_carga(), append rows (set the values, then marca_inicial(),
//     then post), then finaliza_carga(), then set the header amounts;
//   - inicia_importacao(): empties its own hand-over lists ("Importar" step 1);
//   - importa_linha(row): a marked row; true when it counts as chosen ("Sim"). The default adds
//     NUMERO to `numeros_documentos_importados` when it differs from the last entry;
//   - entradas_referencia(), prefixo_referencia(): the texts the reference text names (default:
//     those numbers) and what goes before them (default: the declared prefix);
//   - importacao_aceita(): the checks passed, just before the hand-over (sums of its own);
//   - marca_linha(row): the initial mark of a row (default: the NCM rule), also used by F7.

#include "forms/tipo_importacao.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace zx {

// The kind-of-import dialog ("Tipo de Importação"): leaves the chosen word in `texto_retorno`
// ("Pedido Venda", "Ordem Servico", "Cupom Fiscal", "Nota Compra", "Retorno Industrializacao"),
// empty when left.
class Tfrmmov_nota_fiscal_venda_importacao : public forms::JanelaTipoImportacao {
    Q_OBJECT

public:
    explicit Tfrmmov_nota_fiscal_venda_importacao(QWidget* pai = nullptr);
};

class JanelaImportacaoNota : public ui::Janela {
    Q_OBJECT

public:
    struct Declaracao {
        QString tela;    // form name ("frmmov_nota_fiscal_venda_importacao_pedido_venda")
        QString titulo;  // caption
        QString grade;   // the grid's name ("dbpedido_venda")
        std::vector<db::FieldDef> colunas;            // the member's columns beyond the family's
        std::vector<ui::ColunaGrade> colunas_antes;   // grid columns before the product column
        std::vector<ui::ColunaGrade> colunas_grade;   // grid columns after it, before the mark
        std::string indice = "NUMERO";                // fields "Importar" walks the rows by
        QString prefixo_referencia;                   // "REF.PEDIDO DE VENDA N  "
        QString separador = QStringLiteral(", ");
        QString rotulo_importar = QStringLiteral("Importar");
        bool zera_frete = true;  // the opening sets valor_frete to 0
    };

    JanelaImportacaoNota(Declaracao declaracao, QWidget* pai = nullptr);
    ~JanelaImportacaoNota() override;

    db::ClientDataSet& tbtemp() { return tbtemp_; }
    const Declaracao& declaracao() const { return d_; }

    void btnlimparClick();
    void btnselecionarClick();  // "Importar"
    void btnsairClick();
    void cbselecionarClick();
    // A click on the grid's current row: flips its mark (or says why not).
    void gradeCellClick();
    // F3 in the grid: the current row's product registration, then its NCM read again.
    void gradeF3();
    // A working-table column of a member's declaration.
    static db::FieldDef coluna(const char* nome, db::ColumnInfo::Type tipo, int tamanho = 0);
    // The product code column the company shows: (field, title).
    static std::pair<std::string, QString> coluna_produto();

protected:
    virtual void limpa() {}
    virtual void inicia_importacao() {}
    virtual bool importa_linha(db::ClientDataSet& linha);
    virtual QStringList entradas_referencia();
    virtual QString prefixo_referencia() const { return d_.prefixo_referencia; }
    virtual void importacao_aceita() {}
    virtual QString marca_linha(db::ClientDataSet& linha);

    // The source document's number field: digits only; F4 or its button opens the member's
    // lookup restricted to the customer (filtro_relatorio "CLIENTE"), leaving it reads the
    // typed number, F3 opens the member's document window. `le` reads the document of a number
    // and answers its number, or 0 when there is none (the field is then emptied).
    struct CampoDocumento {
        const char* nome;         // "edtnumero_pedido"
        const char* botao;        // "sbnumero_pedido"
        QString tela_consulta;    // "frmcons_pedido_venda"
        QString tela_documento;   // "frmmov_pedido_venda"
        std::function<int(int numero)> le;
        // Before the lookup opens, after the family's hand-over (the service-order member puts
        // the customer in texto_retorno).
        std::function<void()> antes_consulta{};
    };
    QLineEdit* campoDocumento(CampoDocumento campo, QBoxLayout* onde);
    // Another field of the same document that answers F4, F3 and leaving as the number field does.
    void ligaAoDocumento(QLineEdit* campo, QLineEdit* documento);
    // The typed number ("0" before it: an empty field is 0).
    static int numeroDigitado(const QLineEdit* campo);

    // Where a member puts its filter controls (above the grid).
    QVBoxLayout* areaFiltros() const { return filtros_; }
    QTableView* grade() const { return grade_; }
    QCheckBox* cbselecionar() const { return cbselecionar_; }

    // Load steps 2-3: progress window, missing-NCM flag cleared, an empty working table.
    void inicia_carga(const QString& texto = QStringLiteral("Filtrando os Produtos. Aguarde..."));
    // The initial mark of the row being appended (sets the missing-NCM flag when unmarked).
    void marca_inicial();
    // Load steps 6, 8-10 (the member sets its header amounts in between or after).
    void finaliza_carga();
    // Empties the table and hides the mark-all box ("Limpar" and a new load).
    void esvazia();
    bool falta_ncm() const { return falta_ncm_; }

    // The company's column as text (empty when the row lacks it).
    static QString empresa(const char* coluna);
    static bool utiliza_nfe();
    // Numbers as the working table keeps them: quantities with 3 decimals, money and rates 2,
    // prices with the company's sale-price decimals.
    static double quantidade(double v);
    static double dinheiro(double v);
    static double preco(double v);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void carregaCliente();
    void posicionaColunas();
    void aplicaMarcas(bool marcar);

    Declaracao d_;
    db::ClientDataSet tbtemp_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    QVBoxLayout* filtros_ = nullptr;
    QCheckBox* cbselecionar_ = nullptr;
    QLineEdit* edtcliente_ = nullptr;
    QLineEdit* edtnome_cliente_ = nullptr;
    QLineEdit* edtfantasia_cliente_ = nullptr;
    QLineEdit* edtcidade_cliente_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnselecionar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    std::map<QLineEdit*, std::pair<std::function<void()>, std::function<void()>>> teclasCampos_;  // F4, F3
    std::map<QLineEdit*, std::function<void()>> saidas_;
    bool falta_ncm_ = false;
    bool mostrada_ = false;
    bool mudando_caixa_ = false;
};

// Registers the kind-of-import dialog, the sales-order importer and the sales-order lookup.
void registra_telas_importacao_nota();
void registra_tela_importacao_ordem_servico();
void registra_tela_importacao_cupom_fiscal();
void registra_tela_importacao_nota_compra();
void registra_tela_importacao_pedido_venda();
// The order-option dialog a saved return invoice asks for each sales order behind it.
void registra_tela_opcao_pedido_venda();

}  // namespace zx
