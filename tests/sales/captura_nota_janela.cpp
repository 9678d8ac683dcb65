// Writes a picture of the sales invoice window showing a stored NF-e of 21 lines, on the
// tests' database (current-schema template, company 1). Run by tests/captura_nota_fiscal_venda.sh.
#include "app/sessao.h"
#include "common/uglobal.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>
#include <string>

namespace {

// Builds a sample invoice in the tests' database and saves an image of its products tab, without
// the test runner. The empty TestBody makes the fixture concrete, and the wrappers let main call
// its protected set-up, tear-down and SQL helper. main seeds the rows, names the invoice in the
// window's globals, shows the window and grabs it. Data must be in place before the window is
// built, and the window must be gone before the fixture is torn down.
struct Ambiente : zx::test::JanelaTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using zx::test::JanelaTest::executa;
};

// Entry i names product 1001 + i and fills invoice line i + 1. Both loops below run to a fixed 21,
// so a shorter list would be read past its end. The names are pasted between SQL quotes and
// therefore must not contain an apostrophe.
const char* const kProdutos[] = {
    "CAMISETA MALHA PENTEADA BRANCA P", "CAMISETA MALHA PENTEADA BRANCA M", "CAMISETA MALHA PENTEADA PRETA G",
    "CALCA JEANS MASCULINA 40",         "CALCA JEANS FEMININA 38",          "BERMUDA SARJA CAQUI 42",
    "JAQUETA CORTA VENTO AZUL M",       "MEIA ESPORTIVA CANO CURTO",        "BONE ABA CURVA PRETO",
    "CINTO COURO LEGITIMO 95CM",        "CAMISA SOCIAL MANGA LONGA 3",      "VESTIDO MIDI ESTAMPADO M",
    "SAIA PLISSADA PRETA P",            "BLUSA TRICOT GOLA ALTA",           "MOLETOM CANGURU CINZA G",
    "REGATA DRY FIT VERDE M",           "SHORT TACTEL MASCULINO G",         "POLO PIQUET MARINHO GG",
    "LEGGING SUPLEX PRETA M",           "PIJAMA INFANTIL 8 ANOS",           "CUECA BOXER KIT 3 UN"};

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is constructed, so this must come first;
    // with it no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A fixed style keeps the picture independent of the desktop's own theme.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Without an argument the picture goes to the current directory. Qt picks the image format
    // from the file's suffix.
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("nota_fiscal_venda.png");
    Ambiente amb;
    amb.prepara();
    amb.executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '2', SERIE_NOTA_FISCAL_VENDA = '1', ESTADO = 'SP' WHERE CADASTRO = 1");
    // Loaded after the company row is changed, so that the session sees the new values.
    zx::carrega_dados_sessao();
    // The invoice and its lines below repeat these codes (model 55, city 3509502, classification
    // 61091000, operation 5102, persons 1024 and 3), so a change here must be made there too.
    // UPDATE OR INSERT copes with a row that already exists, where a plain INSERT would fail on a
    // duplicate key.
    for (const char* cadastro : {
             "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('55', 'NF-E', '1')",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3509502, 'CAMPINAS', 'SP', 1058)",
             "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('61091000', 'CAMISETAS', '1')",
             "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, USA_NOTA_FISCAL_REFERENCIADA, "
             "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE) VALUES "
             "(1, '5102', 'VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS', '1', '1', '1', '2')",
             "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
             "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE) VALUES (1024, '1', '1', '1', 'COMERCIAL BOA VISTA LTDA', '2')",
             "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
             "TRA_ENVIAR_COMUNICADO_NFE, NOME) VALUES (3, '1', '1', '1', 'RICARDO ALMEIDA')"}) {
        amb.executa(cadastro);
    }
    for (int i = 0; i < 21; ++i) {
        amb.executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                    "DESCRICAO) VALUES (1, " + std::to_string(1001 + i) + ", '1', '1', '" + kProdutos[i] + "')");
    }
    // The header goes in without its totals, which are known only once the lines have been
    // generated.
    amb.executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, STATUS, "
        "CLIENTE, NOME_CLIENTE, NOME_CONTATO, ENDERECO_CLIENTE, NUMERO_ENDERECO_CLIENTE, BAIRRO_CLIENTE, CEP_CLIENTE, "
        "CIDADE_CLIENTE, NOME_CIDADE_CLIENTE, ESTADO_CLIENTE, FONE_01_CLIENTE, CNPJ_CPF_CLIENTE, IE_RG_CLIENTE, VENDEDOR, "
        "NOME_VENDEDOR, PERCENTUAL_COMISSAO, NATUREZA_OPERACAO_01, DESCRICAO_NATUREZA_OPERACAO_01, EMISSAO, DATA_SAIDA, "
        "HORA_SAIDA, FINALIDADE_EMISSAO_NFE, FORMA_EMISSAO_NFE, PESO_BRUTO, PESO_LIQUIDO, VOLUME, VALOR_FRETE, "
        "VALOR_DESCONTO, MODELO_DOCUMENTO_FISCAL, NOTA_FISCAL_PRODUTOR, NOTA_VENDA_CONSUMIDOR_FINAL) VALUES "
        "(1, 1, 1542, 'NF', '1', 'NFE Pendente', 1024, 'COMERCIAL BOA VISTA LTDA', 'MARIANA SOUZA', "
        "'AV. JOSE DE SOUZA CAMPOS', '1850', 'CAMBUI', '13025-320', 3509502, 'CAMPINAS', 'SP', '(19) 3251-4400', "
        "'11.222.333/0001-81', '244.555.666.777', 3, 'RICARDO ALMEIDA', 2.5, '5102', "
        "'VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS', CURRENT_DATE, CURRENT_DATE, '14:30', 'Normal', 'Normal', "
        "48.35, 45.1, 6, 85, 120, '55', '1', '1')");
    double total = 0;
    for (int i = 0; i < 21; ++i) {
        const double quantidade = 2 + (i * 7) % 11;
        const double valor = 19.9 + (i * 13) % 90;
        // Whole quantities times prices with one decimal lose nothing when printed with two, so
        // the printed line totals add up exactly to this sum, 8934.20 for the 21 lines.
        total += quantidade * valor;
        char sql[1024];
        // The size limit cuts an overlong statement short instead of overrunning the buffer, so a
        // longer column list or description may need a larger one.
        std::snprintf(sql, sizeof sql,
                      "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                      "UNIDADE_PRODUTO, CLASSIFICACAO_FISCAL, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, TRIBUTO_ICMS, "
                      "BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS) VALUES "
                      "(1, 1, 1542, %d, %d, '%s', 'UN', '61091000', '5102', %.4f, %.2f, %.2f, '000', %.2f, 18, %.2f)",
                      i + 1, 1001 + i, kProdutos[i], quantidade, valor, quantidade * valor, quantidade * valor,
                      quantidade * valor * 0.18);
        amb.executa(sql);
    }
    char sql[512];
    // The 85 and 120 repeat the freight and discount stored in the header, giving 8934.20 + 85 -
    // 120 = 8899.20. The tax is 18% of the whole sum, so it can differ by cents from the sum of
    // the lines' rounded taxes.
    std::snprintf(sql, sizeof sql,
                  "UPDATE MOV_NOTA_FISCAL_VENDA SET TOTAL_PRODUTO = %.2f, BASE_ICMS = %.2f, VALOR_ICMS = %.2f, "
                  "TOTAL_NOTA = %.2f WHERE NUMERO = 1542",
                  total, total, total * 0.18, total + 85 - 120);
    amb.executa(sql);

    // These three globals tell the window which invoice to load, so they are set before it is
    // constructed.
    zx::modelo_documento_fiscal = QStringLiteral("NFe");
    zx::serie_documento = QStringLiteral("1");
    zx::numero_documento = 1542;
    int codigo = 0;
    {
        // The inner block destroys the window before encerra() takes the environment away.
        zx::Tfrmmov_nota_fiscal_venda j;
        j.resize(1280, 800);
        j.show();
        // No event loop runs in this program, so pending show and layout events are delivered by
        // hand, here and again after the tab change, before the picture is taken.
        QApplication::processEvents();
        j.selecionaAba(zx::Tfrmmov_nota_fiscal_venda::Aba::Produtos);
        QApplication::processEvents();
        // A failed save only sets the exit code, so the window is still closed and the fixture
        // torn down before the caller gets 1.
        if (!j.grab().save(saida)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(saida));
            codigo = 1;
        }
        j.hide();
    }
    amb.encerra();
    return codigo;
}
