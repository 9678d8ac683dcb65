// Writes a picture of the purchase invoice window showing a stored supplier's NF-e of 30 lines
// on its items tab, on the tests' database (current-schema template, company 1). Run by
// tests/purchasing/captura_nota_compra.sh.
#include "app/sessao.h"
#include "common/uglobal.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

// The test fixture driven by hand from main: no test runner creates it, so prepara and encerra
// stand in for the SetUp and TearDown calls a runner would make, and executa is made public for
// the SQL.
struct AmbienteCaptura : zx::test::JanelaTest {
    // Pure virtual in the test framework's base class; without this empty body the fixture could
    // not be instantiated.
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using zx::test::JanelaTest::executa;
};

// Name i belongs to product 2001 + i. The loops below count to 30 on their own, so the list must
// keep at least 30 names, and each goes into SQL between single quotes, so none may hold an
// apostrophe.
const char* const kProdutosCompra[] = {
    "PARAFUSO SEXTAVADO 1/4 X 2 ZINCADO", "PORCA SEXTAVADA 1/4 ZINCADA",    "ARRUELA LISA 1/4 ZINCADA",
    "BUCHA NYLON 8MM",                    "PARAFUSO PHILIPS 4,2 X 32",      "BROCA ACO RAPIDO 6MM",
    "BROCA VIDEA 8MM",                    "DISCO CORTE 4.1/2 X 1MM",        "DISCO FLAP GRAO 80",
    "LIXA FERRO GRAO 100",                "FITA ISOLANTE 19MM X 20M",       "FITA VEDA ROSCA 18MM X 25M",
    "ABRACADEIRA NYLON 200MM",            "CABO FLEXIVEL 2,5MM AZUL 100M",  "CABO FLEXIVEL 2,5MM PRETO 100M",
    "DISJUNTOR DIN 20A",                  "TOMADA 2P+T 10A BRANCA",         "INTERRUPTOR SIMPLES BRANCO",
    "LAMPADA LED 9W BIVOLT",              "LUVA VAQUETA CANO CURTO",        "OCULOS PROTECAO INCOLOR",
    "TRENA 5M EMBORRACHADA",              "NIVEL ALUMINIO 12 POL",          "CHAVE FENDA 1/4 X 6",
    "ALICATE UNIVERSAL 8 POL",            "MARTELO UNHA 27MM",              "SERROTE 20 POL",
    "COLA INSTANTANEA 20G",               "SILICONE ACETICO INCOLOR 280G",  "ESPUMA EXPANSIVA 500ML"};

}  // namespace

int main(int argc, char** argv) {
    // The offscreen screen is 800 x 800 unless told otherwise: a desktop's screen instead.
    QTemporaryDir pasta;
    QFile tela(pasta.filePath(QStringLiteral("tela.json")));
    // Written and closed before QApplication exists, because the platform plugin reads its screen
    // while the application object is being built.
    if (tela.open(QIODevice::WriteOnly)) {
        tela.write(R"({"screens": [{"name": "captura", "x": 0, "y": 0, "width": 1600, "height": 1000,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        tela.close();
    }
    // Has no effect once QApplication is constructed, so it must stay above it. It replaces any
    // platform set in the environment.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + tela.fileName()).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Read after QApplication, which removes the options it recognises from argc and argv, so
    // argv[1] is the first argument left for this program.
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("nota_fiscal_compra.png");
    AmbienteCaptura amb;
    amb.prepara();
    // Goes before the session load, so that what is loaded already has this state and purchase
    // CFOP.
    amb.executa("UPDATE CAD_EMPRESA SET ESTADO = 'SP', CFOP_COMPRA_INTERNA = '1.102.01' WHERE CADASTRO = 1");
    zx::carrega_dados_sessao();
    // The first two statements accept a row already stored under the same key; the plain inserts
    // expect theirs to be absent. The city comes before the supplier that refers to it.
    for (const char* cadastro : {
             "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('55', 'NF-E', '1')",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3550308, 'SAO PAULO', 'SP', 1058)",
             "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, TIPO_CONTROLE_ESTOQUE, "
             "MOVIMENTA_ESTOQUE, GERA_DUPLICATA, USA_NOTA_FISCAL_REFERENCIADA, TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, "
             "TRIBUTO_COFINS) VALUES (1, '1.102.01', 'COMPRA PARA COMERCIALIZACAO', 'Entrada', '1', 'Entrada', '2', '2', "
             "'1', '000', '49', '50', '50')",
             "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
             "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR, CNPJ_CPF, IE_RG, FONE_01, ENDERECO, NUMERO_ENDERECO, "
             "BAIRRO, CIDADE) VALUES (412, '1', '1', '1', 'FERRAGENS PAULISTA DISTRIBUIDORA LTDA', '2', "
             "'11.444.777/0001-61', '110.042.490.114', '(11) 3222-4100', 'RUA FLORENCIO DE ABREU', '512', 'CENTRO', "
             "3550308)",
             "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
             "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_TRANSPORTADORA, TRA_INATIVO) VALUES "
             "(87, '1', '1', '1', 'TRANSPORTADORA BANDEIRANTES', '2', '1')"}) {
        amb.executa(cadastro);
    }
    for (int i = 0; i < 30; ++i) {
        amb.executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                    "DESCRICAO, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES (1, " +
                    std::to_string(2001 + i) + ", '1', '1', '" + kProdutosCompra[i] + "', 'UN', '2', 0, 0, 0)");
    }
    double total = 0;
    for (int i = 0; i < 30; ++i) {
        // Whole quantities from 6 to 53, with no repeats over 30 items. For i = 6: 42 % 48 = 42,
        // so 48 units.
        const double quantidade = 6 + (i * 7) % 48;
        const double valor = 1.35 + (i * 13) % 70 + (i % 4) * 0.25;
        // Whole quantities times prices in whole cents leave no fraction of a cent, so this sum
        // agrees with the line totals as printed to two decimals.
        total += quantidade * valor;
        char sql[1024];
        // SEQ counts from 1 while i counts from 0. ITEM_CONFERIDO is '1' on every fifth item (SEQ
        // 5, 10, up to 30) and '2' on the others, so the grid shows both states.
        std::snprintf(sql, sizeof sql,
                      "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                      "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, TRIBUTO_ICMS, BASE_ICMS, "
                      "ALIQUOTA_ICMS, VALOR_ICMS, STATUS, ITEM_CONFERIDO) VALUES "
                      "(1, 318, %d, %d, '%s', 'UN', '1.102.01', %.3f, %.4f, %.2f, '000', %.2f, 18, %.2f, 'Lançada', '%s')",
                      i + 1, 2001 + i, kProdutosCompra[i], quantidade, valor, quantidade * valor, quantidade * valor,
                      quantidade * valor * 0.18, i % 5 == 4 ? "1" : "2");
        // The header is stored on the first pass, ahead of the first item that carries its number
        // 318. Its totals are not known yet and are filled in after the loop.
        if (i == 0) {
            char cabecalho[1536];
            std::snprintf(cabecalho, sizeof cabecalho,
                          "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
                          "STATUS, TIPO_NOTA_FISCAL, FORNECEDOR, TRANSPORTADORA, NATUREZA_OPERACAO, "
                          "MODELO_DOCUMENTO_FISCAL, EMISSAO, RECEBIMENTO, IDENTIFICACAO_ARQUIVO_XML, QUANTIDADE, "
                          "PESO_BRUTO, FINALIDADE_EMISSAO_NFE) VALUES (1, 318, 48213, '1', "
                          "'Lançada', 'Compra', 412, 87, '1.102.01', '55', CURRENT_DATE - 2, CURRENT_DATE, "
                          "'3526 0311 4447 7700 0161 5500 1000 0482 1310 0048 2139', 14, 386.4, 'Normal')");
            amb.executa(cabecalho);
        }
        amb.executa(sql);
    }
    char totais[512];
    // The freight of 145 is added to the note's total only, not to the ICMS base: products of
    // 1000.00 would give ICMS of 180.00 and a note of 1145.00.
    std::snprintf(totais, sizeof totais,
                  "UPDATE MOV_NOTA_FISCAL_COMPRA SET TOTAL_PRODUTO = %.2f, BASE_ICMS = %.2f, VALOR_ICMS = %.2f, "
                  "VALOR_FRETE = 145, TOTAL_NOTA = %.2f WHERE NUMERO = 318",
                  total, total, total * 0.18, total + 145);
    amb.executa(totais);

    // The window takes no argument; this global names the note, so it is set before the window is
    // built.
    zx::numero_documento = 318;
    int codigo = 0;
    {
        // The inner block destroys the window before encerra tears down the environment it was
        // opened in.
        zx::Tfrmmov_nota_fiscal_compra j;
        j.show();
        j.resize(1280, 860);
        // Lets the pending show, resize and layout events run, so the picture is taken of a window
        // at its final size.
        QApplication::processEvents();
        j.selecionaAba(zx::Tfrmmov_nota_fiscal_compra::Aba::Itens);
        QApplication::processEvents();
        // Both "nota" and "nota.png" give the base "nota", from which the two file names are
        // built. The match is case-sensitive: "nota.PNG" would become "nota.PNG.png".
        const QString base = saida.endsWith(QStringLiteral(".png")) ? saida.chopped(4) : saida;
        if (!j.grab().save(base + QStringLiteral(".png"))) {
            std::fprintf(stderr, "could not write %s.png\n", qPrintable(base));
            // A failed save is only remembered, so the second picture is still tried and the
            // teardown still runs.
            codigo = 1;
        }
        // The header tab as well, with the sender, carrier and totals.
        j.selecionaAba(zx::Tfrmmov_nota_fiscal_compra::Aba::NotaFiscal);
        QApplication::processEvents();
        if (!j.grab().save(base + QStringLiteral("_cabecalho.png"))) {
            std::fprintf(stderr, "could not write %s_cabecalho.png\n", qPrintable(base));
            codigo = 1;
        }
        j.hide();
    }
    amb.encerra();
    // 0 only when both pictures were written, 1 when either failed.
    return codigo;
}
