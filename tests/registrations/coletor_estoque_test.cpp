// The data collector's count file and the stock update it feeds: the reader on its good and
// broken fixtures, and the window reading, saving and updating the stock in one transaction.

#include "common/geradores.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "registrations/produtos/coletor_estoque.h"
#include "sales/digestos_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

namespace zx {
namespace {

using test::Driver;

QString arquivoColetor(const QString& nome) {
    return qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/registrations/coletor/") + nome;
}

// Lines up to the first empty one; CRLF ends are dropped; the barcode as it stands.
TEST(LeitorColetor, ReadsUpToTheFirstEmptyLine) {
    const auto linhas = produtos::le_arquivo_coletor(arquivoColetor(QStringLiteral("contagem.txt")));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].codigo_barra, QStringLiteral("7891234567895"));
    EXPECT_EQ(linhas[0].quantidade, 12.0);
    EXPECT_EQ(linhas[1].codigo_barra, QStringLiteral("9999999999999"));
    EXPECT_EQ(linhas[2].quantidade, 3.0);
    EXPECT_EQ(linhas[2].linha, 3);
    // Any separator; a decimal comma; the last line without its line break.
    const auto outras = produtos::le_arquivo_coletor(arquivoColetor(QStringLiteral("grade_fracao.txt")));
    ASSERT_EQ(outras.size(), 3u);
    EXPECT_EQ(outras[0].codigo_barra, QStringLiteral("0000012345670"));
    EXPECT_EQ(outras[1].quantidade, 2.5);
    EXPECT_EQ(outras[2].quantidade, 1.0);
}

// The comma is the decimal mark whatever locale the program runs under.
TEST(LeitorColetor, QuantitiesReadTheSameUnderAnyLocale) {
    struct Caso {
        const char* texto;
        bool aceito;
        double valor;
    };
    const Caso casos[] = {{"000012", true, 12}, {"2,5", true, 2.5}, {"1,2345", true, 1.235}, {"", true, 0},
                          {"1.5", false, 0},    {"1,2,3", false, 0}, {"-3", false, 0},      {" 4", false, 0}};
    const QLocale antes;
    for (const char* nome : {"en_US", "pt_BR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
        for (const Caso& c : casos) {
            double q = -1;
            EXPECT_EQ(produtos::le_quantidade_coletor(QString::fromUtf8(c.texto), q), c.aceito) << c.texto;
            if (c.aceito) {
                EXPECT_DOUBLE_EQ(q, c.valor) << c.texto;
            }
        }
    }
    QLocale::setDefault(antes);
}

class ColetorEstoqueTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA) "
                "VALUES (1, 'UN', 'UNIDADE', '1')");
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA) "
                "VALUES (1, 'KG', 'QUILO', '2')");
        const char* produtos[] = {"(1, 1, 'PARAFUSO', 'UN', 40)", "(1, 2, 'ARRUELA', 'UN', 7)",
                                  "(1, 3, 'FARINHA', 'KG', 1)", "(1, 4, 'PREGO', 'UN', 9)"};
        for (const char* p : produtos) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE) VALUES ") + p);
        }
        // Plain barcodes, an 8-digit one stored padded to 13, and a grade's (size and colour).
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 1, 1, '7891234567895')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 2, 1, '0000012345670')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, TAMANHO, COR) "
                "VALUES (1, 3, 1, '7890000000017', 'G', 'AZUL')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 4, 1, '7890000000024')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FUNCIONARIO) VALUES (10, '1', '1', '1', 'JOSE CONTADOR', '2')");
        test::messages().shown.clear();
    }
    void TearDown() override {
        j_.reset();
        test::CadastroTest::TearDown();
    }
    // The window opened, the employee typed and the collector file chosen.
    Driver carrega(const QString& arquivo) {
        j_ = abre(QStringLiteral("frmmov_atualizacao_estoque"));
        Driver d(j_.get());
        d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("10"));
        test::messages().files = {arquivoColetor(arquivo)};
        d.clica(QStringLiteral("btnarquivo"));
        return d;
    }
    QStringList estoques() {
        return linhas(QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 ORDER BY CADASTRO"));
    }
    QStringList registros() {
        return linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_ATUALIZACAO_ESTOQUE ORDER BY NUMERO"));
    }
    QStringList itens(int numero) {
        return linhas(QStringLiteral("SELECT SEQ, PRODUTO, QUANTIDADE FROM MOV_IT_ATUALIZACAO_ESTOQUE "
                                     "WHERE NUMERO = %1 ORDER BY SEQ").arg(numero));
    }
    static QString status(Driver& d) { return d.controle<QLabel>(QStringLiteral("lblstatus"))->text(); }
    QString ultimaMensagem() {
        const auto& m = test::messages().shown;
        return m.empty() ? QString() : m.back().text;
    }
    std::unique_ptr<QDialog> j_;
};

// Barcode A with 000012 and again with 3 (an unknown barcode between, a blank line before a
// fourth) gives two items and, after "Atualizar Estoque", stock 15 under the number the save
// took, though another workstation took the one shown meanwhile.
TEST_F(ColetorEstoqueTest, FileReadSavedAndStockSetToTheSumUnderTheNumberTaken) {
    j_ = abre(QStringLiteral("frmmov_atualizacao_estoque"));
    Driver d(j_.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(status(d), QStringLiteral("Pendente"));
    gera_proximo_codigo(banco(), QStringLiteral("MOV_ATUALIZACAO_ESTOQUE"));  // another workstation
    d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("10"));
    test::messages().files = {arquivoColetor(QStringLiteral("contagem.txt"))};
    d.clica(QStringLiteral("btnarquivo"));
    EXPECT_EQ(registros(), QStringList{QStringLiteral("2|Pendente")});
    EXPECT_EQ(itens(2), (QStringList{QStringLiteral("1|1|12"), QStringLiteral("2|1|3")}));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(estoques().first(), QStringLiteral("1|40"));  // reading alone changes no stock

    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar_estoque"));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("O estoque dos produtos foi atualizado com sucesso!"));
    EXPECT_EQ(estoques(), (QStringList{QStringLiteral("1|15"), QStringLiteral("2|7"), QStringLiteral("3|1"),
                                       QStringLiteral("4|9")}));
    EXPECT_EQ(registros(), QStringList{QStringLiteral("2|Atualizado")});
    EXPECT_EQ(status(d), QStringLiteral("Atualizado"));
    // Twice gives the same stock.
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar_estoque"));
    EXPECT_EQ(estoques().first(), QStringLiteral("1|15"));
    EXPECT_EQ(registros(), QStringList{QStringLiteral("2|Atualizado")});
}

// A grade's barcode counts for its product, the padded 8-digit one matches as stored, and a
// fraction stays a fraction in a unit that takes them.
TEST_F(ColetorEstoqueTest, GradeAndPaddedBarcodesCountForTheirProducts) {
    Driver d = carrega(QStringLiteral("grade_fracao.txt"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar_estoque"));
    EXPECT_EQ(estoques(), (QStringList{QStringLiteral("1|40"), QStringLiteral("2|4"), QStringLiteral("3|2.5"),
                                       QStringLiteral("4|1")}));
}

// The counted products keep digests that hold, as their saves left them; one changed outside
// the system beforehand still reads as tampered.
TEST_F(ColetorEstoqueTest, TheCountedProductsKeepTheirDigests) {
    std::vector<RegistroHash> produtos;
    for (int p = 1; p <= 4; ++p) {
        produtos.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"),
                                         {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                          {QStringLiteral("CADASTRO"), QString::number(p)}}));
    }
    test::grava_digestos(banco(), produtos);
    executa("UPDATE CAD_PRODUTO SET DESCRICAO = 'PREGO ALTERADO' WHERE EMPRESA = 1 AND CADASTRO = 4");
    Driver d = carrega(QStringLiteral("grade_fracao.txt"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar_estoque"));
    ASSERT_EQ(estoques(), (QStringList{QStringLiteral("1|40"), QStringLiteral("2|4"), QStringLiteral("3|2.5"),
                                       QStringLiteral("4|1")}));
    EXPECT_EQ(test::marcas_digestos(banco(), produtos),
              (QStringList{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")}));
}

// Another attachment holds product 4 while the stock is updated: the update fails, products 1
// to 3 (written before it) keep their stock and the record stays "Pendente".
TEST_F(ColetorEstoqueTest, AProductLockedElsewhereLeavesEveryStockAsItWas) {
    Driver d = carrega(QStringLiteral("grade_fracao.txt"));
    ASSERT_EQ(registros(), QStringList{QStringLiteral("1|Pendente")});
    const QStringList antes = estoques();
    db::Connection outra;
    outra.setParams(banco().params());
    outra.connect();
    {
        db::Transaction t(outra);
        t.start();
        outra.executeImmediate("UPDATE CAD_PRODUTO SET DESCRICAO = 'PREGO 2' WHERE EMPRESA = 1 AND CADASTRO = 4", &t);
        test::messages().answers = {true};
        d.clica(QStringLiteral("btnatualizar_estoque"));
        EXPECT_NE(ultimaMensagem(), QStringLiteral("O estoque dos produtos foi atualizado com sucesso!"));
        EXPECT_EQ(estoques(), antes);
        EXPECT_EQ(registros(), QStringList{QStringLiteral("1|Pendente")});
        t.rollback();
    }
    // Once free, the same record updates.
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar_estoque"));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("O estoque dos produtos foi atualizado com sucesso!"));
    EXPECT_EQ(registros(), QStringList{QStringLiteral("1|Atualizado")});
    EXPECT_EQ(estoques()[3], QStringLiteral("4|1"));
}

// Each broken file is refused with its message, naming the line, and nothing is written.
TEST_F(ColetorEstoqueTest, BrokenFilesAreRefusedNamingTheLineAndWriteNothing) {
    struct Caso {
        const char* arquivo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"quebrados/quantidade_letras.txt", "Linha 1 do arquivo do coletor: a quantidade \"12a\" não é um número."},
        {"quebrados/quantidade_ponto.txt", "Linha 1 do arquivo do coletor: a quantidade \"1.5\" não é um número."},
        {"quebrados/quantidade_simbolo.txt", "Linha 1 do arquivo do coletor: a quantidade \"12º\" não é um número."},
        {"quebrados/quantidade_negativa.txt", "Linha 2 do arquivo do coletor: a quantidade \"-3\" não é um número."},
        {"quebrados/quantidade_zero.txt",
         "Linha 2 do arquivo do coletor: Quantidade do produto não informada ou inválida. Verifique..."},
        {"quebrados/quantidade_vazia.txt",
         "Linha 3 do arquivo do coletor: Quantidade do produto não informada ou inválida. Verifique..."},
        {"quebrados/fracao_unidade_inteira.txt",
         "Linha 1 do arquivo do coletor: A Unidade de Venda do Produto PARAFUSO\nNão permite Efetuar"},
        {"nao_existe.txt", "Não foi possível abrir o arquivo do coletor de dados"},
        {"desconhecidos.txt", "Nenhum produto foi localizado no sistema. Verifique..."},
    };
    const QStringList antes = estoques();
    for (const Caso& c : casos) {
        test::messages().shown.clear();
        Driver d = carrega(QString::fromUtf8(c.arquivo));
        EXPECT_TRUE(ultimaMensagem().contains(QString::fromUtf8(c.mensagem))) << c.arquivo << ": "
                                                                               << ultimaMensagem().toStdString();
        EXPECT_TRUE(registros().isEmpty()) << c.arquivo;
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar"))) << c.arquivo;
        test::messages().answers = {true};  // leave without saving
        j_.reset();
    }
    EXPECT_EQ(estoques(), antes);
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM MOV_IT_ATUALIZACAO_ESTOQUE")).isEmpty());
}

// A fraction typed by hand for a product whose unit takes only whole quantities is refused
// and the quantity becomes 0; the saved record keeps what it had.
TEST_F(ColetorEstoqueTest, AFractionTypedForAWholeUnitIsRefused) {
    Driver d = carrega(QStringLiteral("contagem.txt"));
    d.clica(QStringLiteral("btnalterar"));
    auto& m = *static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbitens"))->model());
    test::messages().shown.clear();
    ASSERT_TRUE(m.setData(m.index(0, 2), QStringLiteral("2,5"), Qt::EditRole));
    EXPECT_FALSE(m.vaiPara(1));
    EXPECT_TRUE(ultimaMensagem().startsWith(QStringLiteral("A Unidade de Venda do Produto PARAFUSO\nNão permite")))
        << ultimaMensagem().toStdString();
    EXPECT_EQ(m.data(m.index(0, 2), Qt::EditRole).toString().toStdString(), "0");
    EXPECT_EQ(itens(1), (QStringList{QStringLiteral("1|1|12"), QStringLiteral("2|1|3")}));
}

// Deleting an updated record leaves the stock as it is.
TEST_F(ColetorEstoqueTest, DeletingAnUpdatedRecordKeepsTheStock) {
    Driver d = carrega(QStringLiteral("contagem.txt"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar_estoque"));
    test::messages().answers = {true};
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnexcluir")));
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_TRUE(itens(1).isEmpty());
    EXPECT_EQ(estoques().first(), QStringLiteral("1|15"));
}

// The employee typed is read as the field is left: a person who is no employee is refused by
// name, an unknown code empties both; the lookup lists employees only, searched by the name
// shown; F3 opens the person registration. In the items, F4 in "Produto" takes the barcode the
// product lookup hands back, F3 opens the product registration and F2 the price check, each
// giving the window its caption back.
TEST_F(ColetorEstoqueTest, EmployeeAndProductLookupsAndThePriceCheck) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FUNCIONARIO) VALUES (11, '1', '1', '1', 'MARIA CLIENTE', '1')");
    j_ = abre(QStringLiteral("frmmov_atualizacao_estoque"));
    Driver d(j_.get());
    struct Caso {
        const char* codigo;
        const char* fica;
        const char* nome;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"11", "", "", {QStringLiteral("Atenção: MARIA CLIENTE não está configurado como Funcionário. Verifique...")}},
        {"99", "", "", {}},
        {"10", "10", "JOSE CONTADOR", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.controle<QLineEdit>(QStringLiteral("edtfuncionario"))->clear();
        d.digita(QStringLiteral("edtfuncionario"), QLatin1String(c.codigo));
        d.foca(QStringLiteral("edtdata"));
        EXPECT_EQ(test::mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtfuncionario")), QLatin1String(c.fica));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QLatin1String(c.nome));
    }
    {
        test::TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 10);
        test::TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        consulta_clientes = true;
        d.clica(QStringLiteral("sbfuncionario"));
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_EQ(pessoas.texto_recebido, QStringLiteral("JOSE CONTADOR"));
        EXPECT_TRUE(consulta_funcionarios);
        EXPECT_FALSE(consulta_clientes);
        d.foca(QStringLiteral("edtfuncionario"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(titulo_tela_atual, j_->windowTitle());
    }

    // A record read and opened for change, then a new line keyed through the product lookup.
    test::messages().files = {arquivoColetor(QStringLiteral("contagem.txt"))};
    d.clica(QStringLiteral("btnarquivo"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QStringLiteral("JOSE CONTADOR"));
    test::mensagens();  // the file dialog
    test::TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 4, QStringLiteral("7890000000024"));
    test::TelaSubstituta produto(QStringLiteral("frmcad_produto"));
    test::TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    auto* g = d.controle<QTableView>(QStringLiteral("dbitens"));
    auto& m = *static_cast<ui::ModeloGrade*>(g->model());
    d.foca(QStringLiteral("dbitens"));
    g->setCurrentIndex(m.index(m.rowCount() - 1, 0));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    const int l = m.rowCount() - 1;
    EXPECT_EQ(m.index(l, 0).data().toString() + QLatin1Char('|') + m.index(l, 1).data().toString() +
                  QLatin1Char('|') + m.index(l, 2).data().toString(),
              QStringLiteral("4|PREGO|1"));
    d.foca(QStringLiteral("dbitens"));
    g->setCurrentIndex(m.index(l, 0));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(produto.aberturas, 1);
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(preco.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j_->windowTitle());
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
