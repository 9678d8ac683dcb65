#pragma once
// The technicians' tool box "Suporte Técnico...": a window that is only a menu. Its entries open
// catalogue and fiscal-printer windows by name, call the printer's own functions, or run one-off
// repairs of the company's data (reparo.h tells how a repair runs).

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

#include <QString>

#include <functional>
#include <vector>

class QMenuBar;
class QPushButton;
class QTableView;

namespace zx::admin::suporte {

// What a menu entry does.
enum class AcaoMenu {
    Grupo,        // a submenu
    AbreTela,     // opens `tela` by name through the screen registry
    Reparo,       // runs the repair registered under the entry's object name
    Impressora,   // calls a fiscal-printer function (registered like a repair)
    Sair,         // closes the window
};

struct EntradaMenu {
    int nivel;            // 0 top menu, 1 its entries, 2 ...
    const char* titulo;   // the caption as the window shows it
    const char* objeto;   // objectName of the action (a repair's key)
    AcaoMenu acao;
    const char* tela = nullptr;       // AbreTela: the screen name
    bool botao_novo = false;          // AbreTela: mostra_botao_novo_consulta set before opening
    bool nunca_visivel = false;       // never visible nor enabled
    // A caption read from the database when the menu is built (it names a registered person);
    // `titulo` is then the fixed part.
    QString (*legenda)() = nullptr;
};

// The whole menu in the window's order.
const std::vector<EntradaMenu>& menu_suporte();

class Tfrmsuporte : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmsuporte(QWidget* parent = nullptr);
    ~Tfrmsuporte() override;

    // The datasets the repairs share, each over a key-only provider on the main connection with
    // its query and parameters (:EMPRESA, :DATA_INICIAL, ...), opened by the repair.
    // Their afterOpen marks the key fields the provider updates by: a repair leaves it in place.
    db::Provider dspcupom_fiscal;
    db::ClientDataSet cdscupom_fiscal;
    db::Provider dspit_cupom_fiscal;
    db::ClientDataSet cdsit_cupom_fiscal;
    db::Provider dsppessoa;
    db::ClientDataSet cdspessoa;
    db::Provider dspproduto;
    db::ClientDataSet cdsproduto;
    db::Provider dspnota_fiscal_venda;
    db::ClientDataSet cdsnota_fiscal_venda;
    db::Provider dspit_nota_venda_produto;
    db::ClientDataSet cdsit_nota_venda_produto;
    db::Provider dspnota_fiscal_compra;
    db::ClientDataSet cdsnota_fiscal_compra;
    db::Provider dspit_nota_fiscal_compra;
    db::ClientDataSet cdsit_nota_fiscal_compra;
    db::Provider dspit_pedido_compra;
    db::ClientDataSet cdsit_pedido_compra;
    db::Provider dsppedido_venda;
    db::ClientDataSet cdspedido_venda;
    db::Provider dspit_pedido_venda;
    db::ClientDataSet cdsit_pedido_venda;
    // The operation nature (CFOP) of an item, read only [EMPRESA, CADASTRO].
    db::Provider dspnatureza_operacao;
    db::ClientDataSet qrynatureza_operacao;

    // The grid a spreadsheet is loaded into (carrega_planilha_grade, common/planilha.h).
    QTableView* StringGrid1() const { return StringGrid1_; }

    // Runs a menu entry as a click on it does (tests press the entry's action instead).
    void executa_entrada(const QString& objeto);

private:
    void FormCreate();
    void monta_menu();

    QMenuBar* MainMenu1_ = nullptr;
    QTableView* StringGrid1_ = nullptr;
    QPushButton* Button1_ = nullptr;
};

// A repair run from the window, registered under its menu entry's object name (the original
// handler name without "Click", e.g. "N21CalcularPISCOFINSnoCupomFiscal1"; the button "Teste"
// is "Button1"). An entry whose repair is not registered is shown disabled.
using Reparo = std::function<void(Tfrmsuporte&)>;
void registra_reparo(const QString& objeto, Reparo reparo);
const Reparo* reparo_registrado(const QString& objeto);
// Takes a repair off the registry (a test's own, put in place for the test).
void retira_reparo(const QString& objeto);

// Each group of repairs registers its own (called once at start-up by the support window's
// registration).
void registra_reparos_cupom_fiscal();     // 2.4.1 to 2.4.3
void registra_reparos_pessoa();           // 2.3.1 to 2.3.3
void registra_reparos_codigo_barra();     // 2.2.1 to 2.2.3
void registra_reparos_manutencao();       // 2.4.4, 2.9.1, 2.3.4, "Teste"
void registra_reparos_hash();             // 2.8.1 to 2.8.10
void registra_funcoes_impressora();       // 3.2, 3.8, 3.9: the fiscal printer's own functions
void registra_reparos_fiscais();          // 2.5.2: SPED data of purchase-invoice items
void registra_reparos_piscofins();        // 2.5.6, 2.5.7: PIS/COFINS of purchases and sales recomputed
void registra_reparos_empresa();          // 2.1: company 1 copied into a new company
void registra_reparos_catalogo();         // 2.2.4 to 2.2.8, 2.5.1: NCM codes, photos, committed stock
void registra_reparos_receber();          // receivables, invoice numbers and order statuses
void registra_reparos_pedidos();          // order shares, numbers, labels, instalments
void registra_reparos_marketplace();     // the marketplaces' order sheets and files
void registra_reparos_transportadora();  // 2.6.11 to 2.6.15: carriers' branch codes, deliveries
// Captions that name the installation's carriers and marketplaces by their registered names.
QString titulo_importa_filiais_transportadora();  // 2.6.11
QString titulo_filiais_cidade();                  // 2.6.12
QString titulo_filiais_cep();                     // 2.6.13
QString titulo_filiais_atualiza();                // 2.6.14
QString titulo_notas_entregues_transportadora();  // 2.6.15
QString titulo_entrega_mobly_cnova();
QString titulo_pedidos_entregues_b2w();
QString titulo_pedidos_pendentes_b2w();
QString titulo_parcelas_b2w();
QString titulo_valida_produtos_b2w();
void registra_reparos_arquivos_nfe();     // 4.1, 4.2: the stored NF-e files into month folders
// The XML windows its menu opens: 4.4 and 2.10.2.
void registra_tela_analisar_arquivos_xml();
void registra_tela_analisar_nota_compra();
void registra_reparos_especificacao();    // 2.6.4: technical-data lines
void registra_reparos_textos_produto();   // 2.2.12, 2.2.17, 2.6.4: texts without accents, CEST
void registra_reparos_gera_codigo_barra(); // 2.2.9, 2.2.13 to 2.2.16, 2.10.1
// The caption of the mattress-size insertion: it names the installation's mattress supplier.
QString titulo_tamanho_colchao();
// 2.2.10, 2.2.11 and 2.6.4's supplier and maker sheets, the product sets' totals; the captions
// of 2.6.4 that name the installation's suppliers.
void registra_reparos_produto_planilha();
QString titulo_preco_custo_primeiro();
QString titulo_preco_custo_segundo();
QString titulo_volumes_produtos();
QString titulo_volumes_fabricante();
QString titulo_volumes_fabricante_colunas();
QString titulo_pesos_cubagem_fabricante();

}  // namespace zx::admin::suporte
