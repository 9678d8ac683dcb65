// The fiscal classification changed in bulk: the file reader on its fixture and its broken
// files, the file's rows with their marks, the filter page's rows, and the writing, product by
// product, with its audit rows filed under the product registration and fresh row hashes.

#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/cadastro_teste.h"
#include "registrations/produtos/classificacao_fiscal_lote.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace zx {
namespace {

using test::Driver;

// Runs the bulk change of fiscal codes from its input to the database: the reader on its own, then
// the window on its file page and its filter page. The fixture gives six products the same old
// codes and a valid hash, so any difference found later comes from the run. A window test fills a
// grid by importing or filtering, confirms with btnatualizar, and compares the messages, the
// product rows, the audit rows and the hashes. The answers, messages, registros_hash and
// tela_sistema_atual are shared state, so the order of queueing, clicking and reading matters.
const QString kTela = QStringLiteral("frmmov_alteracao_classificacao_fiscal");

// The path is built from the ZX_SOURCE_DIR environment variable, which has to be set for the
// fixtures to be found. The name may carry a subfolder, as in "quebrados/produto_texto.csv".
QString arquivoCsv(const QString& nome) {
    return qEnvironmentVariable("ZX_SOURCE_DIR") +
           QStringLiteral("/tests/fixtures/classificacao_fiscal/") + nome;
}

// A grid's rows as shown, cells joined by '|'.
QStringList linhasGrade(QWidget* janela, const char* grade) {
    auto* g = janela->findChild<QTableView*>(QString::fromLatin1(grade));
    QStringList l;
    // Cells are read through the model's display text, so they compare as the user sees them: a
    // rate of 18 is "18,00", and an empty cell leaves two bars side by side.
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < g->model()->columnCount(); ++k) {
            c << g->model()->index(r, k).data().toString();
        }
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

QString atencao(const QString& texto) {
    return QStringLiteral("Atenção: ") + texto;
}

// COALESCE makes a missing code read as an empty text between its bars. The order by CADASTRO
// fixes the position of each product in the expected lists.
const char* const kColunas =
    "SELECT CADASTRO, COALESCE(CLASSIFICACAO_FISCAL, ''), COALESCE(CEST, ''), "
    "COALESCE(TRIBUTO_ICMS, ''), COALESCE(TRIBUTO_PIS, ''), COALESCE(TRIBUTO_COFINS, ''), "
    "ALIQUOTA_ICMS FROM CAD_PRODUTO ORDER BY CADASTRO";

class ClassificacaoFiscalTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // UPDATE OR INSERT with MATCHING works whether or not the database already has the code,
        // so the setup does not depend on what the tables hold beforehand.
        for (const char* ncm : {"84713012", "22021000", "11111111"}) {
            executa(std::string("UPDATE OR INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, "
                                "DESCRICAO, INATIVO) VALUES ('") +
                    ncm + "', 'NCM " + ncm + "', '1') MATCHING (CADASTRO)");
        }
        // The tests use 99999999 as a code that does not exist, and likewise ICMS 999 and
        // PIS/COFINS 77 below; deleting them makes sure of it.
        executa("DELETE FROM CAD_CLASSIFICACAO_FISCAL WHERE CADASTRO = '99999999'");
        executa("UPDATE OR INSERT INTO CAD_CEST (CADASTRO, INATIVO) VALUES ('0100100', '1') "
                "MATCHING (CADASTRO)");
        // These are the padded forms. The file says "0" and "40", which match a row here only as
        // "000" and "040".
        for (const char* icms : {"000", "040", "102", "090"}) {
            executa(std::string("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) "
                                "VALUES ('") +
                    icms + "', 'ICMS " + icms + "') MATCHING (CADASTRO)");
        }
        executa("DELETE FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '999'");
        for (const char* t : {"CAD_TRIBUTO_PIS", "CAD_TRIBUTO_COFINS"}) {
            for (const char* c : {"01", "49"}) {
                executa(std::string("UPDATE OR INSERT INTO ") + t +
                        " (CADASTRO, DESCRICAO) VALUES ('" + c + "', 'CST " + c +
                        "') MATCHING (CADASTRO)");
            }
            executa(std::string("DELETE FROM ") + t + " WHERE CADASTRO = '77'");
        }
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
                "'FERRAGENS')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, "
                "'FIXADORES')");
        // Subgroups 7 and 8 both belong to group 5. Filtering by the group therefore reaches
        // products 15 to 18, by subgroup 7 only 15 and 16, and products 19 and 20 are in neither.
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) "
                "VALUES (1, 7, 'PARAFUSOS', 5)");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) "
                "VALUES (1, 8, 'PREGOS', 5)");
        // Every product starts with the same codes, so what a run changes shows.
        const struct {
            int codigo;
            const char* descricao;
            const char* referencia;
            int subgrupo;
            const char* inativo;
        } produtos[] = {{15, "PARAFUSO SEXTAVADO", "PS-1", 7, "1"}, {16, "PORCA SEXTAVADA", "", 7, "2"},
                        {17, "ARRUELA", "", 8, "1"},           {18, "REBITE", "", 8, "1"},
                        {19, "PREGO", "", 0, "1"},             {20, "BUCHA", "", 0, "1"}};
        for (const auto& p : produtos) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, "
                             "UNIDADE, INATIVO, SUBGRUPO_PRODUTO, CLASSIFICACAO_FISCAL, CEST, "
                             "TRIBUTO_ICMS, TRIBUTO_PIS, TRIBUTO_COFINS, ALIQUOTA_ICMS) VALUES (1, "
                             ":C, :D, :R, 'UN', :I, :S, '11111111', 'ANTIGO', '090', '49', '49', 7)");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("R") = QString::fromLatin1(p.referencia);
            st.param("I") = QString::fromLatin1(p.inativo);
            // A 0 in the table above means no subgroup, and it is stored as NULL, not as a code 0.
            st.param("S") = p.subgrupo > 0 ? db::Value(p.subgrupo) : db::Value();
            st.execute();
        }
        // The rows were inserted by plain SQL, so their hashes have to be made here before a run
        // can check or renew them.
        hashValido({15, 16, 17, 18, 19, 20});
    }

    // Puts one key per product, company 1 plus its code, into the global registros_hash and has
    // the hashes written from that list. The list is cleared first so that no key from an earlier
    // use is hashed too.
    void hashValido(std::initializer_list<int> codigos) {
        registros_hash.clear();
        for (int c : codigos) {
            registros_hash.push_back(registro_hash(
                QStringLiteral("CAD_PRODUTO"),
                {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                 {QStringLiteral("CADASTRO"), QString::number(c)}}));
        }
        banco().defaultTransaction().startIfNone();
        grava_hash_registros(banco());
        // The commit makes the hashes visible to the other transactions that read these products.
        banco().defaultTransaction().commit();
    }
    // Tells whether a product's stored hash still agrees with its row. The global list is replaced
    // by this one key, the check writes its verdict into the first slot of the entry, and only "S"
    // counts as agreement. Whatever registros_hash held before is lost.
    bool hashConfere(int codigo) {
        registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                        {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                         {QStringLiteral("CADASTRO"), QString::number(codigo)}})};
        verifica_hash_registros(banco());
        return registros_hash.front()[0] == QLatin1String("S");
    }
    QStringList produtos() { return linhas(QString::fromLatin1(kColunas)); }
    // Audit rows carry the screen's number, not its name, so the number is looked up instead of
    // being written into the expectations. Without such a row the result is an empty text.
    QString telaProduto() {
        return linhas(QStringLiteral(
                          "SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_produto'"))
            .value(0);
    }
    QStringList auditoria() {
        return linhasHistorico(QStringLiteral(
            "SELECT STATUS, NOME_TABELA, TELA_SISTEMA FROM HISTORICO_SISTEMA ORDER BY NUMERO"));
    }
    // The path is set directly, quotes and blanks included, so the window's own clean-up of the
    // name is what gets tested.
    void importa(Driver& d, const QString& arquivo) {
        d.controle<QLineEdit>(QStringLiteral("edtarquivo"))->setText(arquivo);
        d.clica(QStringLiteral("btnimportar"));
    }
    // The field is cleared before typing so that a second value replaces the first, as when
    // 99999999 gives way to 22021000 in the filter test.
    static void poe(Driver& d, const QString& nome, const QString& texto) {
        d.foca(nome);
        d.controle<QLineEdit>(nome)->clear();
        d.digita(nome, texto);
    }
};

// ---------------------------------------------------------------------------------------------

TEST(ClassificacaoFiscalArquivo, TheFixtureReadsItsFieldsUpToTheFirstEmptyLine) {
    const auto l = produtos::le_arquivo_classificacao_fiscal(arquivoCsv(QStringLiteral("produtos.csv")));
    ASSERT_EQ(l.size(), 7u);  // the heading skipped, nothing after the empty line
    struct Esperado {
        int produto;
        const char *ncm, *cest, *icms, *pis, *cofins;
        double aliquota;  // -1: none
    };
    // The reader keeps the codes as the file writes them: product 15 has ICMS "0" and product 16
    // has PIS "01". Padding is a separate step, checked at the end of this test. Unknown codes and
    // the unknown product 999 are no error here either.
    const Esperado esperado[] = {
        {15, "84713012", "", "0", "1", "1", -1},     {16, "22021000", "0100100", "40", "01", "01", 18},
        {17, "84713012", "", "102", "", "", 12.5},   {18, "84713012", "", "0", "1", "", -1},
        {19, "99999999", "", "0", "1", "1", -1},     {20, "", "", "999", "77", "1", -1},
        {999, "84713012", "", "0", "1", "1", -1},
    };
    for (std::size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(esperado[i].produto);
        EXPECT_EQ(l[i].linha, int(i) + 2);
        EXPECT_EQ(l[i].produto, esperado[i].produto);
        EXPECT_EQ(l[i].ncm, QString::fromLatin1(esperado[i].ncm));
        EXPECT_EQ(l[i].cest, QString::fromLatin1(esperado[i].cest));
        EXPECT_EQ(l[i].tributo_icms, QString::fromLatin1(esperado[i].icms));
        EXPECT_EQ(l[i].tributo_pis, QString::fromLatin1(esperado[i].pis));
        EXPECT_EQ(l[i].tributo_cofins, QString::fromLatin1(esperado[i].cofins));
        // An empty rate has to stay apart from a rate of 0, because an empty value later leaves
        // the product's rate alone. The table's -1 stands for "no value".
        EXPECT_EQ(l[i].aliquota_icms.has_value(), esperado[i].aliquota >= 0);
        if (esperado[i].aliquota >= 0) {
            EXPECT_DOUBLE_EQ(*l[i].aliquota_icms, esperado[i].aliquota);
        }
    }
    // ICMS codes are filled with zeros to three digits, PIS and COFINS codes to two: "1" becomes
    // "001" and "01". A longer code is not cut, so "102" stays as it is, and an empty one stays
    // empty, which keeps it meaning "no change".
    const struct {
        const char *lido, *icms, *pis;
    } codigos[] = {{"0", "000", "00"}, {"40", "040", "40"}, {"102", "102", "102"},
                   {"1", "001", "01"}, {"", "", ""}};
    for (const auto& c : codigos) {
        EXPECT_EQ(produtos::codigo_tributo_icms(QString::fromLatin1(c.lido)), QString::fromLatin1(c.icms));
        EXPECT_EQ(produtos::codigo_tributo_pis_cofins(QString::fromLatin1(c.lido)), QString::fromLatin1(c.pis));
    }
}

const struct {
    const char* arquivo;
    const char* erro;
} kQuebrados[] = {
    {"quebrados/aliquota_texto.csv",
     "Linha 3 do arquivo CSV: a alíquota do ICMS \"DEZOITO\" não é um número. Verifique..."},
    {"quebrados/aliquota_duas_virgulas.csv",
     "Linha 2 do arquivo CSV: a alíquota do ICMS \"18,0,0\" não é um número. Verifique..."},
    {"quebrados/produto_texto.csv",
     "Linha 4 do arquivo CSV: o código do produto \"17A\" não é um número inteiro. Verifique..."},
    {"quebrados/sem_separador.csv",
     "Linha 3 do arquivo CSV: o código do produto \"\" não é um número inteiro. Verifique..."},
};

// Each broken file is refused naming its line; the rows before the bad one are not listed, so
// nothing of the file can be written.
TEST_F(ClassificacaoFiscalTest, BrokenFilesAreRefusedWithTheirMessageAndWriteNothing) {
    const QStringList antes = produtos();
    auto j = abre(kTela);
    Driver d(j.get());
    // Drops whatever opening the window may have reported, so the first comparison below sees only
    // the import.
    test::mensagens();
    for (const auto& c : kQuebrados) {
        SCOPED_TRACE(c.arquivo);
        // The file is read twice: here directly, to see the reader's exception, and then through
        // the window, which must turn the same exception into a message.
        EXPECT_THROW(produtos::le_arquivo_classificacao_fiscal(arquivoCsv(QString::fromLatin1(c.arquivo))),
                     produtos::ErroClassificacaoFiscal);
        importa(d, arquivoCsv(QString::fromLatin1(c.arquivo)));
        EXPECT_EQ(test::mensagens(),
                  QStringList{atencao(QStringLiteral("Ocorreu um erro na importação.\nErro: ") +
                                      QString::fromUtf8(c.erro))});
        EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_arquivo"), QStringList());
        // A "yes" is ready, but the only message expected is the refusal: with an empty list the
        // run ends before it asks for confirmation.
        test::messages().answers = {true};
        d.clica(QStringLiteral("btnatualizar"));
        EXPECT_EQ(test::mensagens(),
                  QStringList{atencao(QStringLiteral("Não existem Produtos a serem Atualizados. Verifique..."))});
    }
    // No name, no such file.
    importa(d, QStringLiteral("  \"\" "));
    EXPECT_EQ(test::mensagens(), QStringList{atencao(QStringLiteral("Arquivo CSV não informado. Verifique..."))});
    EXPECT_EQ(d.focado(), QStringLiteral("edtarquivo"));
    const QString falta = arquivoCsv(QStringLiteral("nao_existe.csv"));
    // The quoted path is looked up without its quotes, and the message shows it that way too.
    importa(d, QLatin1Char('"') + falta + QLatin1Char('"'));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao(QStringLiteral("O sistema não conseguiu localizar o arquivo CSV no diretório:\n\n") +
                                  falta)});
    EXPECT_EQ(produtos(), antes);
    EXPECT_EQ(auditoria(), QStringList());
}

// The fixture's rows with their marks; written while the filter page is shown, each row still
// goes by the file's rules: marked rows and empty values change nothing, codes are padded, and
// every product written gets its audit row under the product registration and a fresh hash.
TEST_F(ClassificacaoFiscalTest, FileRowsAreMarkedAndWrittenByTheFileRulesWhateverPageIsShown) {
    // Only the hash of 17 is spoiled; its data and its row in the file are good, so it is still
    // updated while its hash must not become valid.
    executa("UPDATE CAD_PRODUTO SET HASH_MD5 = 'QUEBRADO' WHERE CADASTRO = 17");
    auto j = abre(kTela);
    Driver d(j.get());
    auto* paginas = d.controle<QTabWidget>(QStringLiteral("pgcontrole"));
    // The window opens on page 1, the file's page; page 0 is the filter.
    EXPECT_EQ(paginas->currentIndex(), 1);
    importa(d, arquivoCsv(QStringLiteral("produtos.csv")));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The reader gave seven rows and the grid shows six, because product 999 is not registered.
    // The last cell is the mark: 19 has an unknown NCM, and 20, whose ICMS 999 and PIS 77 are both
    // unknown, is marked with the PIS column.
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_arquivo"),
              (QStringList{QStringLiteral("15|PARAFUSO SEXTAVADO|84713012||0|1|1||"),
                           QStringLiteral("16|PORCA SEXTAVADA|22021000|0100100|40|01|01|18,00|"),
                           QStringLiteral("17|ARRUELA|84713012||102|||12,50|"),
                           QStringLiteral("18|REBITE|84713012||0|1|||"),
                           QStringLiteral("19|PREGO|99999999||0|1|1||NOVA_CLASSIFICACAO"),
                           QStringLiteral("20|BUCHA|||999|77|1||TRIBUTO_PIS")}));
    // Correcting the code does not clear the mark.
    auto* g = d.controle<QTableView>(QStringLiteral("dbprodutos_arquivo"));
    // Row 4, column 2 is the NCM of product 19. The cell is made current before the edit, and
    // moving to row 0 afterwards leaves the edited row, so its new value is settled before the
    // run.
    g->setCurrentIndex(g->model()->index(4, 2));
    ASSERT_TRUE(g->model()->setData(g->model()->index(4, 2), QStringLiteral("84713012"), Qt::EditRole));
    g->setCurrentIndex(g->model()->index(0, 2));
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_arquivo").value(4),
              QStringLiteral("19|PREGO|84713012||0|1|1||NOVA_CLASSIFICACAO"));

    // The filter page is brought to the front on purpose: the imported rows must still be the ones
    // written.
    paginas->setCurrentIndex(0);
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar"));
    // The totals add up to the six listed rows, 4 written and 2 held back by their marks. Product
    // 999 was not listed and is in no count.
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar os dados dos produtos?"),
                           atencao(QStringLiteral("Produtos atualizados: 4.\nProdutos não atualizados por erro "
                                                  "na gravação: 0.\nProdutos não atualizados por erro de "
                                                  "importação: 2. Verifique..."))}));
    // An empty value in the file keeps the old one: 15 has no CEST and no rate in the file and
    // stays at ANTIGO and 7, while 18, without COFINS, keeps 49. Product 16 fills every column,
    // with "40" stored as 040 and the rate as 18.
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("15|84713012|ANTIGO|000|01|01|7"),
                                       QStringLiteral("16|22021000|0100100|040|01|01|18"),
                                       QStringLiteral("17|84713012|ANTIGO|102|49|49|12.5"),
                                       QStringLiteral("18|84713012|ANTIGO|000|01|49|7"),
                                       QStringLiteral("19|11111111|ANTIGO|090|49|49|7"),
                                       QStringLiteral("20|11111111|ANTIGO|090|49|49|7")}));
    // One audit row for each product written, 15 to 18; the two marked products leave none.
    EXPECT_EQ(auditoria(), QStringList(4, QStringLiteral("Alteração|CAD_PRODUTO|") + telaProduto()));
    const QString texto = linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO")).value(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("[TRIBUTO_ICMS]")) && texto.contains(QStringLiteral("000")))
        << texto.toStdString();
    // A valid hash is made again; one already broken stays marked.
    for (int p : {15, 16, 18, 19, 20}) {
        EXPECT_TRUE(hashConfere(p)) << p;
    }
    EXPECT_FALSE(hashConfere(17));
    EXPECT_EQ(linhas(QStringLiteral("SELECT HASH_MD5 FROM CAD_PRODUTO WHERE CADASTRO = 17")),
              QStringList{QStringLiteral("0")});
    // The window is emptied and works under its own screen again.
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_arquivo"), QStringList());
    // The audit rows went under the product registration's screen number, so this global has to be
    // back at the window's own number once the run is over.
    EXPECT_EQ(tela_sistema_atual,
              linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") + kTela +
                     QStringLiteral("'"))
                  .value(0)
                  .toInt());
}

// The filter page: a group lists every product of its subgroups, inactive ones too, by
// description, with the reference when products are keyed in by it; a removed row is left
// out; only the NCM code is written; a product the database refuses is counted, not hidden.
TEST_F(ClassificacaoFiscalTest, FilterRowsWriteOnlyTheNcmAndFailuresAreCounted) {
    // With this switch at '2' the first column shows the reference where a product has one;
    // products without one fall back to their code.
    executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '2' WHERE CADASTRO = 1");
    auto j = abre(kTela);
    Driver d(j.get());
    test::messages().answers = {false};
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.controle<QTabWidget>(QStringLiteral("pgcontrole"))->currentIndex(), 0);
    EXPECT_EQ(d.focado(), QStringLiteral("edtlinha_produto"));
    // What "Filtrar" refuses.
    d.clica(QStringLiteral("rgopcao_filtro1"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtgrupo_produto"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao(QStringLiteral("Grupo do Produto não Informado ou Inexistente. Verifique..."))});
    poe(d, QStringLiteral("edtgrupo_produto"), QStringLiteral("5"));
    // SetUp deleted this code, so it is unknown. The group is now valid, and the refusal moves on
    // to the classification: the two checks come one after the other.
    poe(d, QStringLiteral("edtclassificacao_fiscal"), QStringLiteral("99999999"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("FIXADORES"));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao(QStringLiteral("Classificação Fiscal não Informada ou Inexistente. Verifique..."))});
    EXPECT_EQ(d.focado(), QStringLiteral("edtclassificacao_fiscal"));
    poe(d, QStringLiteral("edtclassificacao_fiscal"), QStringLiteral("22021000"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_classificacao_fiscal")), QStringLiteral("NCM 22021000"));
    // The order is that of the descriptions, so 17 comes first. PORCA is listed although it is
    // inactive, and the NCM shown is the new one from the filter, not the 11111111 still stored.
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_filtro"),
              (QStringList{QStringLiteral("17|ARRUELA|22021000|NCM 22021000"),
                           QStringLiteral("PS-1|PARAFUSO SEXTAVADO|22021000|NCM 22021000"),
                           QStringLiteral("16|PORCA SEXTAVADA|22021000|NCM 22021000"),
                           QStringLiteral("18|REBITE|22021000|NCM 22021000")}));

    auto* g = d.controle<QTableView>(QStringLiteral("dbprodutos_filtro"));
    g->setFocus();
    // An unknown code typed in the grid is emptied and the row refused until corrected.
    g->setCurrentIndex(g->model()->index(0, 2));
    // The unknown code is noticed when the selection tries to move to row 1; the message asks for
    // a valid code. Typing 84713012 then lets the same move pass, and the description follows the
    // code.
    g->model()->setData(g->model()->index(0, 2), QStringLiteral("12345678"), Qt::EditRole);
    g->setCurrentIndex(g->model()->index(1, 2));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao(QStringLiteral("Classificação Fiscal do Produto não Informado ou Inválido. Verifique..."))});
    ASSERT_TRUE(g->model()->setData(g->model()->index(0, 2), QStringLiteral("84713012"), Qt::EditRole));
    g->setCurrentIndex(g->model()->index(1, 2));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_filtro").value(0), QStringLiteral("17|ARRUELA|84713012|NCM 84713012"));
    // Delete, answered "Sim", leaves REBITE out.
    g->setCurrentIndex(g->model()->index(3, 2));
    test::messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir o Item REBITE ?")});
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_filtro"),
              (QStringList{QStringLiteral("17|ARRUELA|84713012|NCM 84713012"),
                           QStringLiteral("PS-1|PARAFUSO SEXTAVADO|22021000|NCM 22021000"),
                           QStringLiteral("16|PORCA SEXTAVADA|22021000|NCM 22021000")}));

    // F4 in "Clas. Fiscal" opens the NCM lookup on the row's code and keeps what it returns.
    {
        test::TelaSubstituta consulta(QStringLiteral("frmcons_classificacao_fiscal_produto"), 0,
                                      QStringLiteral("84713012"));
        g->setCurrentIndex(g->model()->index(2, 2));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("22021000"));
        // Going to another row settles the code that the lookup returned, so it counts in the run
        // below.
        g->setCurrentIndex(g->model()->index(0, 2));
    }
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_filtro").value(2),
              QStringLiteral("16|PORCA SEXTAVADA|84713012|NCM 84713012"));
    // Another workstation holds PORCA.
    db::Connection outra;
    outra.setParams(banco().params());
    outra.connect();
    db::Transaction& t = outra.defaultTransaction();
    t.startIfNone();
    db::Statement trava(outra, "UPDATE CAD_PRODUTO SET DESCRICAO = 'PORCA' WHERE CADASTRO = 16", &t);
    trava.execute();
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar"));
    // The lock is released before the results are read, and the rollback also takes back the
    // changed description.
    t.rollback();
    const QStringList m = test::mensagens();
    // The question, one message in between and the totals. The middle text is not compared; it is
    // printed if the count is wrong.
    ASSERT_EQ(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Confirmação: Deseja realmente atualizar os dados dos produtos?"));
    EXPECT_EQ(m[2], atencao(QStringLiteral("Produtos atualizados: 2.\nProdutos não atualizados por erro na "
                                           "gravação: 1.\nProdutos não atualizados por erro de importação: 0. "
                                           "Verifique...")));
    // Only the NCM differs from the starting values: 15 took the filter's code and 17 the one
    // typed in the grid. The CEST, the taxes and the rate stay as they were, 16 was refused by the
    // lock and 18 had been removed from the list.
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("15|22021000|ANTIGO|090|49|49|7"),
                                       QStringLiteral("16|11111111|ANTIGO|090|49|49|7"),
                                       QStringLiteral("17|84713012|ANTIGO|090|49|49|7"),
                                       QStringLiteral("18|11111111|ANTIGO|090|49|49|7"),
                                       QStringLiteral("19|11111111|ANTIGO|090|49|49|7"),
                                       QStringLiteral("20|11111111|ANTIGO|090|49|49|7")}));
    // Two rows, for 15 and 17: the failed write of 16 leaves no audit row behind.
    EXPECT_EQ(auditoria(), QStringList(2, QStringLiteral("Alteração|CAD_PRODUTO|") + telaProduto()));
    EXPECT_TRUE(hashConfere(15));
    EXPECT_TRUE(hashConfere(17));
}

// A product without ICMS code or row hash cannot be posted: the run stops there, the products
// before it stay written and the ones after it untouched.
TEST_F(ClassificacaoFiscalTest, AProductWithoutIcmsCodeStopsTheRunAtIt) {
    // Set after SetUp has made the hashes, so the product lacks its ICMS code only when the run
    // reaches it.
    executa("UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = NULL WHERE CADASTRO = 15");
    // PORCA (16) now comes first by description, PARAFUSO (15) after it.
    executa("UPDATE CAD_PRODUTO SET DESCRICAO = 'A PORCA' WHERE CADASTRO = 16");
    auto j = abre(kTela);
    Driver d(j.get());
    d.controle<QTabWidget>(QStringLiteral("pgcontrole"))->setCurrentIndex(0);
    // Option 2 filters by subgroup. Subgroup 7 holds just products 15 and 16, one that can be
    // written and one that cannot, and the new descriptions put the good one first.
    d.clica(QStringLiteral("rgopcao_filtro2"));
    poe(d, QStringLiteral("edtsubgrupo_produto"), QStringLiteral("7"));
    poe(d, QStringLiteral("edtclassificacao_fiscal"), QStringLiteral("22021000"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto")), QStringLiteral("FIXADORES / PARAFUSOS"));
    ASSERT_EQ(linhasGrade(j.get(), "dbprodutos_filtro").size(), 2);
    test::mensagens();
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnatualizar"));
    const QStringList m = test::mensagens();
    // The confirmation and the error, with no totals: the run breaks off instead of counting the
    // product as a failure, unlike the locked row in the test above.
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].startsWith(atencao(QStringLiteral("Ocorreu um erro na importação.\nErro: ")))) << m[1].toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("TRIBUTO_ICMS"))) << m[1].toStdString();
    // 16 came first and keeps its new code although the run was cut short, so each product is
    // saved on its own and not as one block.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CLASSIFICACAO_FISCAL FROM CAD_PRODUTO WHERE CADASTRO IN (15, 16) "
                                    "ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("15|11111111"), QStringLiteral("16|22021000")}));
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("Alteração|CAD_PRODUTO|") + telaProduto()});
    // The list stays for the user to see where it stopped.
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_filtro").size(), 2);
}

// A user who may only consult the screen cannot rewrite products: the button is off and F10
// does nothing.
TEST_F(ClassificacaoFiscalTest, WithoutTheSaveRightNothingIsWritten) {
    // The rights must be set before the window is opened below; of the three flags only the first
    // is granted.
    direitos(kTela, true, false, false);
    const QStringList antes = produtos();
    auto j = abre(kTela);
    Driver d(j.get());
    importa(d, arquivoCsv(QStringLiteral("produtos.csv")));
    // Importing is still allowed, so there are six rows ready to be written and the check does not
    // pass merely for want of data.
    EXPECT_EQ(linhasGrade(j.get(), "dbprodutos_arquivo").size(), 6);
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnatualizar")));
    // The waiting "yes" would confirm the run if F10 reached the question; that no message appears
    // shows that it was not even asked.
    test::messages().answers = {true};
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(produtos(), antes);
    EXPECT_EQ(auditoria(), QStringList());
}

// The keys that open other windows, pressed on their controls: F2 anywhere, F4 and F3 on the
// code fields and in the filter grid. A lookup's choice is shown; after a registration or the
// price check the window's own screen and rights are back.
TEST_F(ClassificacaoFiscalTest, TheKeysOpenTheirWindowsFromTheirControls) {
    struct Caso {
        int opcao;  // filter option to choose first, -1 none
        const char* controle;
        int coluna;  // grid column to stand on, -1 outside the grid
        int tecla;
        const char* tela;
        int resposta;
        const char* respostaTexto;
        const char* descricao;  // shown afterwards in this field, when not null
        const char* campoDescricao;
    };
    // In the grid F3 depends on the column: on column 2 it opens the NCM registration, on column 0
    // the product's. A lookup answers with a number or a text: F4 on the group returns 5 and the
    // field must then show FIXADORES, while the NCM lookup returns the text 84713012.
    static const Caso casos[] = {
        {-1, "edtclassificacao_fiscal", -1, Qt::Key_F2, "frmcons_produto_individual", 0, nullptr, nullptr, nullptr},
        {0, "edtlinha_produto", -1, Qt::Key_F4, "frmcons_linha_produto", 1, nullptr, "FERRAGENS",
         "edtdescricao_linha_produto"},
        {0, "edtlinha_produto", -1, Qt::Key_F3, "frmcad_linha_produto", 0, nullptr, nullptr, nullptr},
        {1, "edtgrupo_produto", -1, Qt::Key_F4, "frmcons_grupo_produto", 5, nullptr, "FIXADORES",
         "edtdescricao_grupo_produto"},
        {1, "edtgrupo_produto", -1, Qt::Key_F3, "frmcad_grupo_produto", 0, nullptr, nullptr, nullptr},
        {2, "edtsubgrupo_produto", -1, Qt::Key_F4, "frmcons_subgrupo_produto", 7, nullptr, "FIXADORES / PARAFUSOS",
         "edtdescricao_subgrupo_produto"},
        {2, "edtsubgrupo_produto", -1, Qt::Key_F3, "frmcad_subgrupo_produto", 0, nullptr, nullptr, nullptr},
        {-1, "edtclassificacao_fiscal", -1, Qt::Key_F4, "frmcons_classificacao_fiscal_produto", 0, "84713012",
         "NCM 84713012", "edtdescricao_classificacao_fiscal"},
        {-1, "edtclassificacao_fiscal", -1, Qt::Key_F3, "frmcad_classificacao_fiscal_produto", 0, nullptr, nullptr,
         nullptr},
        {-1, "dbprodutos_filtro", 2, Qt::Key_F3, "frmcad_classificacao_fiscal_produto", 0, nullptr, nullptr, nullptr},
        {-1, "dbprodutos_filtro", 0, Qt::Key_F3, "frmcad_produto", 0, nullptr, nullptr, nullptr},
    };
    const int propria =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") + kTela + QStringLiteral("'"))
            .value(0)
            .toInt();
    // A missing screen row would give 0 here, and comparing the global with 0 further down would
    // prove nothing.
    ASSERT_GT(propria, 0);
    auto j = abre(kTela);
    Driver d(j.get());
    test::messages().answers = {false};
    d.clica(QStringLiteral("btnlimpar"));
    // The grid is filled before the loop because the last two cases stand on its first row. The
    // later cases change the option and the fields but do not filter again, so the rows stay.
    d.clica(QStringLiteral("rgopcao_filtro1"));
    poe(d, QStringLiteral("edtgrupo_produto"), QStringLiteral("5"));
    poe(d, QStringLiteral("edtclassificacao_fiscal"), QStringLiteral("22021000"));
    d.clica(QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(linhasGrade(j.get(), "dbprodutos_filtro").isEmpty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " " + c.tela);
        if (c.opcao >= 0) {
            // The option comes first: each code field is tried with its own filter option chosen.
            d.clica(QStringLiteral("rgopcao_filtro") + QString::number(c.opcao));
        }
        test::TelaSubstituta filho(QLatin1String(c.tela), c.resposta,
                                   c.respostaTexto ? QLatin1String(c.respostaTexto) : QString());
        d.foca(QLatin1String(c.controle));
        if (c.coluna >= 0) {
            auto* g = d.controle<QTableView>(QLatin1String(c.controle));
            // The current cell is set after the focus, as the key acts on the column the grid
            // stands on.
            g->setCurrentIndex(g->model()->index(0, c.coluna));
        }
        d.tecla(c.tecla);
        EXPECT_EQ(filho.aberturas, 1);
        if (c.descricao) {
            EXPECT_EQ(d.texto(QLatin1String(c.campoDescricao)), QLatin1String(c.descricao));
        } else {
            // The opened window may work under another screen number and other rights. Both
            // globals must be the window's own again, or a later save would be judged and recorded
            // under the wrong screen.
            EXPECT_EQ(tela_sistema_atual, propria);
            EXPECT_TRUE(permite_gravar_tela);
        }
    }
    // Read once after all the cases: none of the keys may have raised a message.
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
