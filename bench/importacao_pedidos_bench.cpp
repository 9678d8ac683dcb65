// Importing 2,000 sales-order lines into a new invoice (target 3 s): the sales-order importer
// loads 40 orders of 50 lines by period and hands them over, and the invoice window turns them
// into posted, taxed lines. The windows and database are the tests' (current-schema template,
// company 1, its administrator). Wall and process time, median of 5 runs after a warm-up.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "ambiente_janela.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "sales/importacao_nota.h"
#include "sales/itens_importados_nota.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>

using namespace zx;

namespace {

// The name must be the object name of a button inside the window, because the pointer found is
// used directly. click() goes through the button's own signal, so the window's handler runs as it
// would for a user.
void clica(QWidget& janela, const char* nome) {
    janela.findChild<QAbstractButton*>(QString::fromLatin1(nome))->click();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is built, so this has to be set first;
    // offscreen lets the windows show without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    zx::test::messages();  // messages answered by script, never a window waiting for a user
    registra_regras_nfe();
    registra_telas_importacao_nota();
    pausa_final_barra_progresso = 0;
    // Run in array order, so the city exists before the customer placed in it, and the seller
    // before the company row that names him. Order P, line S takes product MOD(P * 50 + S, 200) +
    // 1: order 1 starts at product 52, and order 4 ends at 250 mod 200 + 1 = 51. Four orders in a
    // row thus cover the 200 products once, and the 40 orders use each product in 10 lines.
    const char* sql[] = {
        "INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO, INATIVO) VALUES (3, 'REGIME NORMAL', '1')",
        "INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, ALIQUOTA_ICMS, ALIQUOTA_FCP) VALUES ('SP', 18, 0)",
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) VALUES ('SP', 1, 'SP', 18)",
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, DEVOLUCAO, USA_NOTA_FISCAL_REFERENCIADA, "
        "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, "
        "INCIDE_SUBST_TRIBUTARIA, GERA_PARTILHA_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, TRIBUTO_COFINS) VALUES "
        "(1, '5102', 'VENDA', 'Saída', '1', '1', '1', '1', '2', '000', '2', '1', '1', '1', '53', '01', '01')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, CNPJ_CPF, ENDERECO, NUMERO_ENDERECO, BAIRRO, CIDADE, PAIS, IE_RG) "
        "VALUES (20, '1', '1', '1', 'CLIENTE COMPLETO', '2', '529.982.247-25', 'RUA UM', '10', 'CENTRO', 10, 1058, 'ISENTO')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_VENDEDOR) VALUES (40, '1', '1', '1', 'VENDEDOR', '2')",
        "UPDATE CAD_EMPRESA SET ESTADO = 'SP', SERIE_NOTA_FISCAL_VENDA = '1', REGIME_TRIBUTARIO_NOTA_VENDA = '3', "
        "UTILIZA_NFE = '1', UTILIZA_TRUNCAMENTO_VENDA = '1', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
        "VENDEDOR_PADRAO_NFE = 40, USA_LIMITE_ITENS_NOTA_VENDA = '1' WHERE CADASTRO = 1",
        // 200 products, 40 orders of 50 lines each, all in December.
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "TIPO, UNIDADE, TRIBUTO_ICMS, ALIQUOTA_ICMS, PRECO_CUSTO, PIS_COFINS) VALUES (1, :I, '1', '1', "
        "'PRODUTO ' || LPAD(:I, 3, '0'), 'Produto', 'UN', '000', 18, 5, '2'); I = I + 1; END END",
        "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (P <= 40) DO BEGIN "
        "INSERT INTO MOV_PEDIDO_VENDA (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, "
        "VALOR_FRETE, VALOR_DESPESA, VALOR_DESCONTO) VALUES ('1', 'X', 1, :P, 20, 'Pendente', '2026-12-01', 1, 1, 1); "
        "S = 1; WHILE (S <= 50) DO BEGIN "
        "INSERT INTO MOV_IT_PEDIDO_VENDA (DATA_INCLUSAO, EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, QUANTIDADE_FATURADA, "
        "VALOR_ORIGINAL, PERCENTUAL_DESCONTO, ITEM_CANCELADO, VALOR_FRETE) VALUES ('2026-12-01', 1, :P, :S, "
        "MOD(:P * 50 + :S, 200) + 1, 3, 0, 12.5, 10, 'Não', 0.1); S = S + 1; END P = P + 1; END END",
    };
    for (const char* s : sql) {
        amb.executa(s);
    }
    // Comes after the statements above, so that what it reads from the database already includes
    // the updated company row.
    carrega_dados_sessao();

    std::vector<double> parede, cpu, importador_;
    int linhas = 0;
    // Each pass builds its own invoice window and sets the globals again, since the windows
    // exchange data through them and the previous pass has changed them.
    for (int run = 0; run < 6; ++run) {
        modelo_documento_fiscal = QStringLiteral("NFe");
        serie_documento = QStringLiteral("1");
        numero_documento = 0;
        Tfrmmov_nota_fiscal_venda nota;
        nota.show();
        QApplication::processEvents();
        auto* cliente = nota.findChild<QLineEdit*>(QStringLiteral("edtcliente"));
        cliente->setText(QStringLiteral("20"));
        // setText() clears the modified flag, so the flag is set after it to make the text look
        // typed. The field's exit handling is then called by name, with no focus change needed.
        cliente->setModified(true);
        ui::Janela::executa([&] { nota.saida_campo_cabecalho(QStringLiteral("edtcliente")); });
        ui::Janela::executa([&] {
            db::ClientDataSet& n = nota.nota().cdsnota_fiscal_venda;
            // A dataset still browsing is put into edit before the field is assigned; one already
            // in another state is left as it is. The nature 5102 is the one inserted above.
            if (n.state() == db::ClientDataSet::State::Browse) {
                n.edit();
            }
            n.fieldByName("NATUREZA_OPERACAO_01").setAsString(QStringLiteral("5102"));
        });
        QApplication::processEvents();

        // The header work and its pending events are finished by now, so the clock covers opening
        // the importer, loading the orders and filling the invoice, but not choosing the customer.
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        // Inputs of the importer, passed through globals: customer 20 owns the 40 orders, and the
        // filter matches the type given to the 200 products. texto_retorno is cleared so that a
        // "Sim" left by the previous pass can't be taken for this pass's answer.
        cliente_selecionado = 20;
        quantidade_itens_produto_nota = quantidade_itens_servico_nota = 0;
        filtro_relatorio = QStringLiteral("  AND PR.TIPO = 'Produto'");
        texto_retorno.clear();
        {
            // The inner block destroys the importer before the hand-over time is read, so its
            // closing counts as part of the load. What the invoice needs afterwards is in the
            // globals, not in this window.
            auto importador = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_importacao_pedido_venda"), &nota);
            importador->show();
            QApplication::processEvents();
            importador->findChild<QRadioButton*>(QStringLiteral("rgopcao_importacao_1"))->click();
            // The period covers the whole of December 2026 and so takes in the orders, which are
            // dated 2026-12-01. Filtering must come before selecting.
            importador->findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"))->setText(QStringLiteral("01/12/2026"));
            importador->findChild<QLineEdit*>(QStringLiteral("edtdata_final"))->setText(QStringLiteral("31/12/2026"));
            clica(*importador, "btnfiltrar_periodo");
            clica(*importador, "btnselecionar");
        }
        const double carga = bench::Parede();
        // Without a "Sim" and a dataset nothing is imported, and the line count below reveals it.
        if (texto_retorno == QLatin1String("Sim") && cds_importacao) {
            ui::Janela::executa([&] { importa_itens_pedido_nota_compra(nota, false); });
        }
        // Work the import left in the event queue is run before the clocks are read, so it counts
        // too.
        QApplication::processEvents();
        if (run > 0) {
            importador_.push_back((carga - p) * 1000);
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        // Read after the clocks. A wrong count ends the loop at once and stays in linhas for the
        // test that follows it.
        linhas = nota.nota().cdsit_nota_venda_produto.recordCount();
        nota.hide();
        if (linhas != 2000) {
            break;
        }
    }
    amb.encerra();
    if (linhas != 2000) {
        std::fprintf(stderr, "the invoice got %d lines (expected 2000)\n", linhas);
        // The messages were answered by script and never seen, so they are printed here as a clue
        // to why lines are missing.
        for (const auto& m : zx::test::messages().shown) {
            std::fprintf(stderr, "  %s: %s\n", qPrintable(m.kind), qPrintable(m.text));
        }
        return 1;
    }
    std::printf("2,000 order lines imported into the invoice, wall (ms): %s\n", bench::Texto(parede, "%.0f").c_str());
    std::printf("2,000 order lines imported into the invoice, process (ms): %s\n", bench::Texto(cpu, "%.0f").c_str());
    std::printf("  of which the importer's load and hand-over, wall (ms): %s\n", bench::Texto(importador_, "%.0f").c_str());
    return 0;
}
