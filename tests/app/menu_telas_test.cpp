// Every main-menu entry opens a screen the program registers, or stands on the list of
// screens still to come (telas_a_fazer.txt), which later work only shortens; the purchasing
// entries each open their own window, with its caption.

#include "app/arvore_menu.h"
#include "app/inicializacao.h"
#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "main/telas_zentorix.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "telas_a_fazer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QSet>

#include <iterator>

namespace zx {
namespace {

using test::telasAFazer;

// Adds nothing of its own to test::JanelaTest; the cases differ mainly in which table of entries
// they check. Each case calls registra_telas_zentorix() itself before it asks about a screen, so
// it passes when run alone or in another order. In a full run that call is repeated many times in
// one process, so registering the same screens again has to be harmless.
class MenuTelasTest : public test::JanelaTest {};

// What the program installs with its screens includes the invoice tax rules: without them an
// invoice made from a service order or a till coupon stops at "As Regras de Tributação da Nota
// Fiscal não foram Carregadas" and takes no item.
TEST_F(MenuTelasTest, TheProgramsStartInstallsTheInvoiceTaxRules) {
    // The pointer is global and may already be set by an earlier case, so its value is kept in
    // case it has to be put back.
    RegrasAliquotaNfe* antes = regras_aliquota_nfe;
    // Cleared first, so that a non-null pointer after the call can only come from that call and
    // not from a case that ran before.
    regras_aliquota_nfe = nullptr;
    registra_telas_zentorix();
    EXPECT_NE(regras_aliquota_nfe, nullptr);
    // Only when nothing was installed does the earlier pointer return, so that a failure here does
    // not hand a null to the cases that follow. On success the rules just installed stay in place.
    if (!regras_aliquota_nfe) {
        regras_aliquota_nfe = antes;
    }
}

// Walks the whole menu tree once and puts each entry that opens a window on one of two sides. If
// frmmov_receita were on the list, it would have to be unregistered, and registering it fails the
// test until its line is removed. Off the list, it must be registered, be created without a null,
// and carry the object name frmmov_receita.
TEST_F(MenuTelasTest, EveryEntryOpensARegisteredScreenOrIsStillToCome) {
    registra_telas_zentorix();
    const QSet<QString> aFazer = telasAFazer();
    // An empty set stops the test at once, before any entry is looked at.
    ASSERT_FALSE(aFazer.isEmpty());
    int abertas = 0;
    for (const EntradaMenu& e : arvore_menu()) {
        // Lower-cased once here and used for the list, the registry and the object name. QSet
        // compares with regard to case, so the names in the set have to be lower-case to match.
        const QString janela = janela_entrada(e).toLower();
        // An entry without a window has nothing to register or create; it is passed over and does
        // not count towards the total at the end.
        if (janela.isEmpty()) {
            continue;
        }
        // Adds the window's name to the failures of this pass; the checks below do not name it
        // themselves.
        SCOPED_TRACE(janela.toStdString());
        if (aFazer.contains(janela)) {
            // Once registered, it comes off the list.
            EXPECT_FALSE(telaRegistrada(janela)) << "registered: take it off telas_a_fazer.txt";
            // A screen on the list is not created, whether or not the check above failed, so it
            // adds nothing to the count.
            continue;
        }
        // Unlike the check for listed screens, which lets the loop go on, this one ends the test
        // at the first missing screen: entries further down the tree are then not examined in that
        // run.
        ASSERT_TRUE(telaRegistrada(janela)) << "neither registered nor on telas_a_fazer.txt";
        // tela is a smart pointer local to this pass, so the test lets go of each window before it
        // creates the next one.
        auto tela = criaTela(janela);
        ASSERT_NE(tela, nullptr);
        // Catches a registry line that pairs a name with another screen's class. Both sides are
        // lower-case, so a form named with capitals still passes here, though not in
        // confereEntradas, which compares the object name as it stands.
        EXPECT_EQ(tela->objectName().toLower(), janela);
        // Counts windows that were created. A wrong object name does not hold the count back,
        // because the check above records the failure and carries on.
        ++abertas;
    }
    // Keeps the test from passing after checking next to nothing, for instance if the tree came
    // back empty or nearly every screen were on the list: 12 windows opened fail, 13 pass.
    EXPECT_GE(abertas, 13);
}

// A menu entry by name: the screen it opens and that window's caption.
struct EntradaTela {
    // Looked up with entrada_menu and also used as the trace text when a row fails. It is read as
    // Latin-1, so it has to stay plain ASCII.
    const char* entrada;  // the menu entry's name
    // Must be written in lower case: it is compared with the lower-cased name from the menu, and
    // then with the window's objectName exactly as that stands.
    const char* tela;     // the screen it opens
    // The only field with accents. It is compared as UTF-8 bytes with windowTitle().toStdString(),
    // so spaces, points and capitals all count.
    const char* titulo;   // that window's caption
};

// Rows are checked independently, so their order has no meaning and a new row needs no other
// change in the purchasing test. In each row the screen is the entry's name with frm in front, as
// in mov_pedido_compra and frmmov_pedido_compra, but both are written out because the code
// compares them and does not derive one from the other.
const EntradaTela kEntradasCompras[] = {
    {"cad_layout_geracao_arquivo", "frmcad_layout_geracao_arquivo", "Cadastro de Layout de Geração de Arquivo"},
    {"mov_configuracao_cfop_entrada", "frmmov_configuracao_cfop_entrada", "Configuração da CFOP de Entrada"},
    {"mov_exportacao_nfe_compra", "frmmov_exportacao_nfe_compra", "Exportação das Notas Fiscais Eletrônicas"},
    {"mov_nota_fiscal_compra", "frmmov_nota_fiscal_compra", "Lançamento das Notas Fiscais de Compra"},
    {"mov_nota_fiscal_compra_calculo_preco_venda", "frmmov_nota_fiscal_compra_calculo_preco_venda",
     "Calculo do Preço de Venda dos Produtos"},
    {"mov_nota_fiscal_compra_gerenciar_mde", "frmmov_nota_fiscal_compra_gerenciar_mde",
     "Gerenciamento da Manifestação do Destinatário da NFe (MD-e)"},
    {"mov_pedido_compra", "frmmov_pedido_compra", "Pedido de Compra"},
    {"mov_pedido_compra_importacao_venda", "frmmov_pedido_compra_importacao_venda",
     "Importação dos Pedidos de Venda para o Pedido de Compra"},
    {"mov_previsao_pedido_compra", "frmmov_previsao_pedido_compra", "Previsão dos Pedidos de Compra"},
    {"mov_validacao_documento_fiscal_entrada", "frmmov_validacao_documento_fiscal_entrada",
     "Validação dos documentos fiscais de entrada"},
    {"rel_nota_fiscal_compra_custo_detalhado", "frmrel_nota_fiscal_compra_custo_detalhado",
     "Relatório das Notas Fiscais Detalhado (Custo)"},
    {"rel_nota_fiscal_compra_lote", "frmrel_nota_fiscal_compra_lote", "Relatório das Notas Fiscais Resumido"},
    {"rel_nota_fiscal_compra_remessa_industrializacao", "frmrel_nota_fiscal_compra_remessa_industrializacao",
     "Relatório das Notas Fiscais de Remessa para Industrialização"},
    {"rel_previsao_pedido_compra", "frmrel_previsao_pedido_compra", "Relatório da Previsão dos Pedidos de Compra"},
    {"rel_produto_por_fornecedor", "frmrel_produto_por_fornecedor",
     "Relatório dos Produtos Cadastrados por Fornecedor"},
};

// The subsystem's entries open their windows with their captions; a screen still being built
// elsewhere joins as soon as it leaves the list (the rest are checked and the test skips).
void confereEntradas(const EntradaTela* inicio, const EntradaTela* fim) {
    // Read once per call. Names from the table are looked up in it as written, without
    // lower-casing, which is one more reason for the tables to keep them in lower case.
    const QSet<QString> porFazer = telasAFazer();
    QStringList aguardando;
    // fim is one past the last row, as std::end gives it, so an empty range would check nothing
    // and pass.
    for (const EntradaTela* c = inicio; c != fim; ++c) {
        // Latin-1 is enough for the ASCII names; the caption never takes this route, as its
        // accents would be broken.
        const QString tela = QString::fromLatin1(c->tela);
        SCOPED_TRACE(c->entrada);
        // The result is a pointer and is dereferenced just below, so the null check has to come
        // before any use of it.
        const EntradaMenu* e = entrada_menu(QString::fromLatin1(c->entrada));
        // A fatal assertion leaves by a plain return, which is why this helper returns void. It
        // leaves only the helper, and the rows after the failing one go unchecked.
        ASSERT_NE(e, nullptr) << "no such menu entry";
        // Stands before the test for listed screens on purpose of order: even a screen not yet
        // built must have its menu entry pointing at the right window name.
        EXPECT_EQ(janela_entrada(*e).toLower().toStdString(), c->tela);
        if (porFazer.contains(tela)) {
            EXPECT_FALSE(telaRegistrada(tela)) << "registered: take it off telas_a_fazer.txt";
            // Kept for the skip message after the loop. The row goes no further, since an
            // unregistered screen has no window whose name or caption could be read.
            aguardando << tela;
            continue;
        }
        // From here on the screen is off the list, so it has to exist. This lookup uses the
        // table's lower-case name.
        ASSERT_TRUE(telaRegistrada(tela));
        // An entry designed disabled shows but is never chosen; its window opens from elsewhere.
        EXPECT_EQ(entrada_disponivel(*e), !QString::fromLatin1(e->marcas).contains(QStringLiteral("desabilitado")));
        // Created by the menu's own spelling rather than the table's, as a name that differs only
        // in capitals passes the comparison above. The registry therefore has to find the screen
        // under both spellings.
        auto janela = criaTela(janela_entrada(*e));
        ASSERT_NE(janela, nullptr);
        // Told apart by name first, because captions are not unique: mov_contas_pagar and
        // mov_contas_pagar_fornecedor both show "Contas a Pagar".
        EXPECT_EQ(janela->objectName().toStdString(), c->tela);
        EXPECT_EQ(janela->windowTitle().toStdString(), c->titulo);
    }
    // Has to stay after the loop, because GTEST_SKIP returns at once. With the six rows of
    // kEntradasPagar and one of them on the list, the other five are opened and checked, then the
    // test is reported as skipped with that one's name. A failure recorded in the loop still makes
    // the test fail.
    if (!aguardando.isEmpty()) {
        GTEST_SKIP() << "still to come: " << aguardando.join(QStringLiteral(", ")).toStdString();
    }
}

// Registration has to come first: confereEntradas only asks the registry, and without the screens
// the first row that is off the list would stop it.
TEST_F(MenuTelasTest, EveryPurchasingEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasCompras), std::end(kEntradasCompras));
}

// Three of these entries begin with mov_alteracao_preco_produto and differ only in what follows.
// An entry wired to one of its neighbours is caught by the window name, and a caption copied from
// a neighbour by the caption.
const EntradaTela kEntradasEstoque[] = {
    {"cad_movimentacao_estoque", "frmcad_movimentacao_estoque", "Cadastro do Motivo da Movimentação do Estoque"},
    {"cad_pessoa_acerto", "frmcad_pessoa_acerto", "Acerto do Cadastro do Cliente (SPED FISCAL)"},
    {"cad_produto_acerto", "frmcad_produto_acerto", "Acerto do Cadastro do Produto (SPED FISCAL)"},
    {"mov_alteracao_preco_produto", "frmmov_alteracao_preco_produto", "Alteração do Preço do Produto"},
    {"mov_alteracao_preco_produto_calculo_nota_fiscal_compra",
     "frmmov_alteracao_preco_produto_calculo_nota_fiscal_compra",
     "Alteração do Preço dos Produtos (Cálculo da Nota Fiscal de Compra)"},
    {"mov_alteracao_preco_produto_por_grupo_subgrupo_linha",
     "frmmov_alteracao_preco_produto_por_grupo_subgrupo_linha",
     "Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha"},
    {"mov_emissao_codigo_barra_grade_produto", "frmmov_emissao_codigo_barra_grade_produto",
     "Emissão do Código de Barra da Grade do Produto"},
    {"mov_gera_codigo_barra", "frmmov_gera_codigo_barra", "Gera Código de Barras"},
    {"mov_inventario", "frmmov_inventario", "Inventário Físico e Financeiro"},
    {"mov_movimentacao_estoque", "frmmov_movimentacao_estoque", "Movimentação do Estoque"},
    {"mov_tabela_preco_promocao", "frmmov_tabela_preco_promocao", "Tabela de Preço de Promoção dos Produtos"},
};

// The table's bounds come from std::begin and std::end, so it can grow or shrink without a count
// to keep in step.
TEST_F(MenuTelasTest, EveryStockEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasEstoque), std::end(kEntradasEstoque));
}

// Captions are matched to the last character: the full stop that ends "Lançamento do Adiantamento
// de Recebimento." belongs to the window's title, and dropping it on one side only fails the row.
const EntradaTela kEntradasReceber[] = {
    {"cad_ocorrencia_titulo", "frmcad_ocorrencia_titulo", "Cadastro das Ocorrências do Título"},
    {"cad_situacao_titulo", "frmcad_situacao_titulo", "Cadastro da Situação do Título"},
    {"mov_adiantamento_recebimento", "frmmov_adiantamento_recebimento", "Lançamento do Adiantamento de Recebimento."},
    {"mov_comprovante_entrega", "frmmov_comprovante_entrega", "Emissão do Comprovante de Entrega"},
    {"mov_contas_receber", "frmmov_contas_receber", "Contas a Receber"},
    {"mov_contrato_manutencao", "frmmov_contrato_manutencao", "Lançamento dos Contratos de Manutenção"},
    {"mov_fechamento_contas_receber", "frmmov_fechamento_contas_receber", "Fechamento do Contas a Receber do Cliente"},
    {"mov_receita", "frmmov_receita", "Lançamento das Receitas"},
    {"mov_renegociacao_titulo_cliente", "frmmov_renegociacao_titulo_cliente", "Renegociação dos Títulos do Cliente"},
};

// If one of these screens is on the list, the remaining rows are still checked before the test is
// marked as skipped.
TEST_F(MenuTelasTest, EveryReceivablesEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasReceber), std::end(kEntradasReceber));
}

// These six entries stand in kEntradasPagarDespesas as well, so a changed caption or window name
// has to be changed in both tables.
const EntradaTela kEntradasPagar[] = {
    {"mov_contas_pagar", "frmmov_contas_pagar", "Contas a Pagar"},
    {"mov_conhecimento_frete", "frmmov_conhecimento_frete", "Lançamento do Conhecimento de Frete"},
    {"cad_veiculo", "frmcad_veiculo", "Cadastro dos Veículos"},
    {"mov_despesa", "frmmov_despesa", "Lançamento das Despesas"},
    {"mov_ordem_compra", "frmmov_ordem_compra", "Abertura das Ordens de Compra"},
    {"mov_ordem_compra_gerenciar", "frmmov_ordem_compra_gerenciar", "Ordens de Compra"},
};

// A wrong caption is recorded and the loop goes on, so one run can report several rows; a missing
// entry or an unregistered screen ends it at that row.
TEST_F(MenuTelasTest, EveryPayablesEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasPagar), std::end(kEntradasPagar));
}

// A table of one row, so that it goes through the same helper as the others. The spaces inside the
// brackets are part of the caption, and the row is repeated in kEntradasPagarDespesas.
const EntradaTela kEntradasExtrato[] = {
    {"mov_extrato_financeiro", "frmmov_extrato_financeiro", "Extrato Financeiro ( Caixa / Banco )"},
};

// With a single row, having that screen on the list turns the whole test into a skip, though the
// entry's window name has been compared by then.
TEST_F(MenuTelasTest, TheStatementEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasExtrato), std::end(kEntradasExtrato));
}

// Every window the payables, expenses and finance movements offer the rest of the system opens
// from its menu entry with its caption (the vehicle window from its side-bar button as well, in
// umenu_test); one still being built joins as soon as it leaves telas_a_fazer.txt.
const EntradaTela kEntradasPagarDespesas[] = {
    {"cad_acessorio_veiculo", "frmcad_acessorio_veiculo", "Cadastro dos Acessórios dos Veículos"},
    {"cad_veiculo", "frmcad_veiculo", "Cadastro dos Veículos"},
    {"mov_cheque_emitido", "frmmov_cheque_emitido", "Lançamento dos Cheques Emitidos"},
    {"mov_cheque_recebido", "frmmov_cheque_recebido", "Lançamento dos Cheques Recebidos"},
    {"mov_conhecimento_frete", "frmmov_conhecimento_frete", "Lançamento do Conhecimento de Frete"},
    {"mov_contas_pagar", "frmmov_contas_pagar", "Contas a Pagar"},
    {"mov_despesa", "frmmov_despesa", "Lançamento das Despesas"},
    {"mov_extrato_financeiro", "frmmov_extrato_financeiro", "Extrato Financeiro ( Caixa / Banco )"},
    {"mov_ordem_compra", "frmmov_ordem_compra", "Abertura das Ordens de Compra"},
    {"mov_ordem_compra_gerenciar", "frmmov_ordem_compra_gerenciar", "Ordens de Compra"},
    {"mov_recibo", "frmmov_recibo", "Emissão de Recibo"},
};

// Opening means creating here: the helper builds each window and reads its name and caption, but
// never calls show() on it.
TEST_F(MenuTelasTest, EveryPayablesExpensesAndMovementsWindowOpensFromItsEntry) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasPagarDespesas), std::end(kEntradasPagarDespesas));
}

// Every banking window built so far opens from its menu entry with its caption; one still being
// built joins as soon as it leaves telas_a_fazer.txt.
const EntradaTela kEntradasBanco[] = {
    {"mov_exportacao_duplicatas", "frmmov_exportacao_duplicatas", "Exportação de dados da NFE"},
    {"mov_adiantamento_fornecedor", "frmmov_adiantamento_fornecedor", "Lançamento do Adiantamento ao Fornecedor"},
    {"mov_extrato_financeiro_transferencia", "frmmov_extrato_financeiro_transferencia",
     "Transferência entre as Contas ( Caixa / Banco )"},
    {"mov_contas_pagar_fornecedor", "frmmov_contas_pagar_fornecedor", "Contas a Pagar"},
    {"mov_cheque_recebido_deposito", "frmmov_cheque_recebido_deposito", "Depósito dos Cheques dos Clientes na Conta Bancária"},
    {"mov_cheque_recebido_deposito_liberacao", "frmmov_cheque_recebido_deposito_liberacao",
     "Liberação dos Cheques Depositados na Conta Bancária"},
    {"mov_cheque_recebido_deposito_estorno", "frmmov_cheque_recebido_deposito_estorno",
     "Estorno dos Cheques Depositados (Somente Cheques com Depósito Liberado)"},
    {"mov_cheque_recebido_deposito_cancelamento", "frmmov_cheque_recebido_deposito_cancelamento",
     "Cancelamento dos Cheques Depositados (Somente Cheques com Depósito Pendente)"},
    {"mov_cheque_recebido_deposito_devolucao", "frmmov_cheque_recebido_deposito_devolucao",
     "Devolução dos Cheques Depositados (Cheque s/ Fundo)"},
    {"mov_cheque_recebido_estorno_cheque_repassado", "frmmov_cheque_recebido_estorno_cheque_repassado",
     "Estorno dos Cheques Repassados ao Fornecedor"},
    {"mov_cheque_recebido_devolucao_cheque_repassado", "frmmov_cheque_recebido_devolucao_cheque_repassado",
     "Devolução dos Cheques Repassados ao Fornecedor (Cheque s/ Fundo)"},
    {"mov_cheque_recebido_devolucao_cliente", "frmmov_cheque_recebido_devolucao_cliente", "Devolução dos Cheques ao Cliente"},
    {"mov_cheque_recebido_estorno_devolucao_cliente", "frmmov_cheque_recebido_estorno_devolucao_cliente",
     "Estorno dos Cheques Devolvidos ao Cliente"},
    {"mov_cheque_emitido_baixa", "frmmov_cheque_emitido_baixa", "Baixa dos Cheques Emitidos na Conta Bancária"},
    {"mov_cheque_emitido_estorno_baixa", "frmmov_cheque_emitido_estorno_baixa",
     "Estorno da Baixa dos Cheques Emitidos na Conta Bancária"},
    {"mov_bordero", "frmmov_bordero", "Emissão do Borderô..."},
    {"mov_gerar_lote_boleto_bancario", "frmmov_gerar_lote_boleto_bancario", "Gerar Lote dos Boletos Bancários"},
    {"mov_cancelamento_cobranca_boleto_bancario", "frmmov_cancelamento_cobranca_boleto_bancario",
     "Cancelamento da Cobrança do Boleto Bancário"},
    {"mov_boleto_retorno", "frmmov_boleto_retorno", "Arquivo de Retorno da Remessa dos Boletos Bancários"},
    {"mov_emissao_enviar_titulo_spc", "frmmov_emissao_enviar_titulo_spc", "Emissão dos Títulos Enviados ao SPC"},
    {"mov_emissao_retirar_titulo_spc", "frmmov_emissao_retirar_titulo_spc", "Emissão dos Títulos Retirados ao SPC"},
    {"mov_emissao_carta_aviso_debito", "frmmov_emissao_carta_aviso_debito", "Emissão da Carta de Aviso de Débito"},
    {"rel_contas_receber_recebido_cliente", "frmrel_contas_receber_recebido_cliente",
     "Relatório das contas a receber do valor recebido por cliente"},
    {"rel_balancete_financeiro_diario_resumido", "frmrel_balancete_financeiro_diario_resumido",
     "Relatório do Balancete Financeiro Mensal Resumido"},
    {"rel_movimentacao_caixa", "frmrel_movimentacao_caixa", "Relatório da Movimentação do Caixa"},
    {"rel_contas_receber_por_cliente_resumido", "frmrel_contas_receber_por_cliente_resumido",
     "Relatório das Contas a Receber por Cliente Resumido"},
    {"rel_contas_receber_diario_detalhado", "frmrel_contas_receber_diario_detalhado",
     "Relatório das Contas a Receber Diário Detalhado"},
    {"rel_controle_crediario", "frmrel_controle_crediario", "Relatório do Controle do Crediário"},
};

// The same table feeds the refusal test further down, so a row added for its caption is also tried
// without the right to consult.
TEST_F(MenuTelasTest, EveryBankingEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasBanco), std::end(kEntradasBanco));
}

// The transport entries: each opens its window with its caption once it is registered.
const EntradaTela kEntradasTransporte[] = {
    {"cad_conhecimento_transporte_tipo_valor", "frmcad_conhecimento_transporte_tipo_valor",
     "Cadastro dos Tipos de Valores do Conhecimento de Transportes"},
    {"cad_faixa_cep", "frmcad_faixa_cep", "Cadastro de Regras de Cálculo do Valor do Transporte"},
    {"cad_condutor_veiculo", "frmcad_condutor_veiculo", "Cadastro de Condutores de Veículo"},
    {"mov_conhecimento_transporte", "frmmov_conhecimento_transporte", "Emissão do Conhecimento de Transporte"},
    {"mov_conhecimento_transporte_gerenciar_cte", "frmmov_conhecimento_transporte_gerenciar_cte",
     "Gerenciamento dos Conhecimentos de Transporte Eletrônico"},
    {"mov_conhecimento_transporte_os", "frmmov_conhecimento_transporte_os", "Emissão do CT-e OS"},
    {"mov_conhecimento_transporte_gerenciar_cte_os", "frmmov_conhecimento_transporte_gerenciar_cte_os",
     "Gerenciamento dos Conhecimentos de Transporte Eletrônico (CTe OS)"},
    {"mov_manifesto_documento_fiscal_gerenciar", "frmmov_manifesto_documento_fiscal_gerenciar",
     "Gerenciamento dos Manifestos Eletrônicos de Documentos Fiscais"},
    {"mov_carta_correcao_cte", "frmmov_carta_correcao_cte", "Emissão da Carta de Correção Eletrônica do CTe"},
    {"mov_manifesto_documento_fiscal", "frmmov_manifesto_documento_fiscal",
     "Emissão do Manifesto Eletrônico de Documentos Fiscais"},
    {"mov_controle_carregamento", "frmmov_controle_carregamento", "Controle de Carregamento"},
    {"mov_nota_fiscal_compra_controle_entrega", "frmmov_nota_fiscal_compra_controle_entrega", "Controle de Entregas"},
    {"mov_conhecimento_transporte_gerar_faturas", "frmmov_conhecimento_transporte_gerar_faturas",
     "Conhecimento de Transportes - Gerar Faturas"},
    {"mov_recebimento_mercadoria", "frmmov_recebimento_mercadoria", "Recebimento de Mercadorias"},
    {"rel_conhecimento_transporte_resumido", "frmrel_conhecimento_transporte_resumido",
     "Relatório dos Conhecimentos de Transporte Resumido"},
    {"rel_manifesto_documento_fiscal_resumido", "frmrel_manifesto_documento_fiscal_resumido",
     "Relatório dos Manifestos Resumido"},
};

// Several names here are the beginning of another, as mov_conhecimento_transporte is of
// mov_conhecimento_transporte_os. The object name is compared whole, so one window cannot pass for
// the other.
TEST_F(MenuTelasTest, EveryTransportEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasTransporte), std::end(kEntradasTransporte));
}

// The workshop entries: vehicles, models, the order's opening and its management desk.
const EntradaTela kEntradasOrdemServico[] = {
    {"cad_veiculo_oficina", "frmcad_veiculo_oficina", "Cadastro dos Veículos"},
    {"cad_modelo_veiculo", "frmcad_modelo_veiculo", "Cadastro do Modelo dos Veículos"},
    {"mov_ordem_servico_oficina_mecanica", "frmmov_ordem_servico_oficina_mecanica",
     "Abertura das Ordens de Serviço (Oficina Mecânica)"},
    {"mov_ordem_servico_oficina_mecanica_gerenciar", "frmmov_ordem_servico_oficina_mecanica_gerenciar",
     "Gerenciar Ordens de Serviço"},
};

// cad_veiculo_oficina has the same caption as cad_veiculo, "Cadastro dos Veículos"; only the
// object name shows that the workshop's window was opened and not the other.
TEST_F(MenuTelasTest, EveryWorkshopOrderEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasOrdemServico), std::end(kEntradasOrdemServico));
}

// A user who may not consult a banking screen gets the refusal and the window closes at once.
TEST_F(MenuTelasTest, EveryBankingWindowIsRefusedWithoutTheRightToConsult) {
    // The windows are created straight from the registry here, without going through the menu
    // entries.
    registra_telas_zentorix();
    const QSet<QString> porFazer = telasAFazer();
    for (const EntradaTela& c : kEntradasBanco) {
        const QString tela = QString::fromLatin1(c.tela);
        // Listed screens cannot be created yet. They are passed over without a skip message, so
        // this test can pass while some rows were not tried.
        if (porFazer.contains(tela)) {
            continue;
        }
        SCOPED_TRACE(c.tela);
        // The rights are withdrawn before the window exists, so that it finds them missing from
        // the moment it is created.
        direitos(tela, false, false, false);
        {
            auto janela = criaTela(tela);
            ASSERT_NE(janela, nullptr);
            // Declared after janela and so destroyed before it, which means the driver never
            // outlives the window it points to. The inner block ends both before the rights are
            // given back.
            test::Driver d(janela.get());
            // The refusal and the closing are given the event loop to happen in; the second round
            // takes up whatever the first may have queued.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_FALSE(janela->isVisible());
            const QStringList m = test::mensagens();
            // The count is exact on every pass, so a message left over from the previous screen
            // would fail here. It also makes sure that m[0] exists for the next check.
            ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" | ")).toStdString();
            // Only the fixed part of the sentence is compared; whatever else the message holds is
            // free to differ from screen to screen.
            EXPECT_TRUE(m[0].contains(QStringLiteral("não tem Permissão para Consultar a Tela"))) << m[0].toStdString();
        }
        // Given back before the next row, so that a refusal set up for one screen does not reach
        // code that uses it later.
        direitos(tela, true, true, true);
    }
}

// The ABC curves and the customers without movement, from the sales and purchase report menus;
// each joins as soon as it leaves telas_a_fazer.txt.
const EntradaTela kEntradasCurvasAbc[] = {
    {"rel_curva_abc_venda_por_cliente", "frmrel_curva_abc_venda_por_cliente",
     "Relatório da Curva Abc das Vendas por Cliente"},
    {"rel_curva_abc_venda_por_cliente_pedido", "frmrel_curva_abc_venda_por_cliente_pedido",
     "Relatório da Curva Abc das Vendas por Cliente"},
    {"rel_curva_abc_venda_por_fornecedor", "frmrel_curva_abc_venda_por_fornecedor",
     "Relatório da Curva Abc das Vendas por Fornecedor"},
    {"rel_curva_abc_venda_por_produto_pedido", "frmrel_curva_abc_venda_por_produto_pedido",
     "Relatório da Curva Abc das Vendas por Produto"},
    {"rel_venda_cliente_inativo", "frmrel_venda_cliente_inativo",
     "Relatório dos Clientes Sem Movimentação"},
    {"rel_curva_abc_compra_por_fornecedor", "frmrel_curva_abc_compra_por_fornecedor",
     "Relatório da Curva Abc das Compras por Fornecedor"},
};

// The first two rows share one caption, "Relatório da Curva Abc das Vendas por Cliente", and
// differ by the _pedido at the end of the name, so the object name is what separates them.
TEST_F(MenuTelasTest, EveryAbcCurveAndInactiveCustomersEntryOpensItsWindowWithItsCaption) {
    registra_telas_zentorix();
    confereEntradas(std::begin(kEntradasCurvasAbc), std::end(kEntradasCurvasAbc));
}

}  // namespace
}  // namespace zx
