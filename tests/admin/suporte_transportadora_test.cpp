// The carriers' sheets on real databases, each tool run from its menu entry with the
// technician's answers and the sheet scripted: branch codes by city, by postcode range and
// added or replaced by city, and the invoices a carrier delivered.

#include "admin/suporte_planilhas_teste.h"
#include "platform/db/win1252.h"

#include <string>

namespace zx::test {
namespace suporte_transportadora_teste {

// Runs the four carrier tools of the support window against a real database. A test first seeds
// rows and writes a sheet, then puts the sheet's path in messages().files and calls executaEntrada
// with the menu entry and its scripted answers. Next it checks the messages in the order shown
// (question, file filter, outcome) and reads the table back as rows joined by '|'. The captions
// depend on the carriers' names, so the window is reopened whenever those rows change. The invoice
// tests build on the same fixture, and one of them also checks the text file the tool leaves
// behind.
const QString kFiltroXls = QStringLiteral("Arquivo: Excel(xls)|*.xls|CSV|*.csv|Excel(xlsx)|*.xlsx");

// Carrier 60 belongs to entries 2.6.12, 2.6.13 and 2.6.15, and carrier 327 to 2.6.14. The numbers
// are fixed in the tools, so the fixture has to insert people under exactly these codes.
class SuporteTransportadoraTest : public SuportePlanilhaTest {
protected:
    void SetUp() override {
        SuportePlanilhaTest::SetUp();
        sql(QStringLiteral(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (60, 'RODOVIÁRIO EXPRESSO LTDA')"));
        sql(QStringLiteral(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (327, 'TRANSLOG CARGAS S/A')"));
        // LONDRINA exists in two states, so a lookup by name alone is ambiguous. The sheets that
        // give a state must reach 9001 for PR, and no expected list holds 9004.
        const char* cidades[][3] = {{"9001", "LONDRINA", "PR"},
                                    {"9002", "MARINGÁ", "PR"},
                                    {"9003", "CURITIBA", "PR"},
                                    {"9004", "LONDRINA", "SC"}};
        for (const auto& c : cidades) {
            sql(QStringLiteral("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (%1, '%2', "
                               "'%3')")
                    .arg(QLatin1String(c[0]), QString::fromUtf8(c[1]), QLatin1String(c[2])));
        }
        // The captions take the carriers' names when the window is built. Without this reopening
        // they would not show the two names just inserted.
        reabreJanela();
    }

    // Lists a carrier's branches in SEQ order with both postcode columns, so one helper serves the
    // tools that match by city and the one that works by range. A NULL column reads as <null>,
    // which tells a row without a range or a city from one with empty text.
    QStringList filiais(int transportadora) {
        return linhas(QStringLiteral("SELECT SEQ, CIDADE, FILIAL, CEP_INICIAL, CEP_FINAL FROM "
                                     "CAD_IT_PESSOA_TRANSP_FILIAIS WHERE CADASTRO = %1 ORDER BY "
                                     "SEQ")
                          .arg(transportadora));
    }
    // Seeds a branch the way the city tools leave it, with both postcode columns NULL. The caller
    // picks SEQ, which lets a test leave gaps in the numbering.
    void filial(int transportadora, int seq, int cidade, const char* sigla) {
        sql(QStringLiteral("INSERT INTO CAD_IT_PESSOA_TRANSP_FILIAIS (CADASTRO, SEQ, CIDADE, "
                           "FILIAL) VALUES (%1, %2, %3, '%4')")
                .arg(transportadora)
                .arg(seq)
                .arg(cidade)
                .arg(QLatin1String(sigla)));
    }

    // Reads the caption from the window open now, so text taken before reabreJanela may be out of
    // date. The name must belong to an action of that window, because the pointer found is used
    // directly.
    QString legenda(const char* objeto) const {
        return janela_->findChild<QAction*>(QLatin1String(objeto))->text();
    }
};

// ---- 2.6.12: by city and state, added only ------------------------------------------------------

TEST_F(SuporteTransportadoraTest, SiglasPorCidadeSaoIncluidasUmaVez) {
    const QString nome = QStringLiteral("RODOVIÁRIO EXPRESSO LTDA");
    EXPECT_EQ(legenda("N261012"),
              QStringLiteral("2.6.12 - Importar siglas das filiais da ") + nome);
    // The only row has SEQ 3, not 1, to show how new rows are numbered: they follow the highest
    // SEQ and get 4 and 5, where a count of rows would give 2 and 3.
    filial(60, 3, 9003, "CWB");
    // A city, E state, H branch code; the other columns are the carrier's own.
    const QString planilha =
        xlsx(QStringLiteral("filiais_60.xlsx"),
             {{"Cidade", "", "", "", "UF", "", "", "Sigla"},
              {"LONDRINA", "x", "", "", "PR", "", "", "LDB"},
              {"MARINGÁ", "", "", "", "PR", "", "", ""},  // no code
              {"MARINGÁ", "", "", "", "PR", "", "", "MGF"},
              {"CURITIBA", "", "", "", "PR", "", "", "CTB"},        // already there
              {"CIDADE NENHUMA", "", "", "", "PR", "", "", "CAS"},  // no such city
              {"LONDRINA", "", "", "", "RS", "", "", "LRS"}});      // nor in RS
    // The path is set again before each run that should find a file. The last run of this test
    // sets none, which stands for leaving the file dialog without a choice.
    messages().files = {planilha};
    executaEntrada("N261012", {true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja importar um arquivo com as siglas "
                                          "das filiais da ") +
                               nome + QLatin1Char('?'),
                           kFiltroXls,
                           QStringLiteral("Atenção: 2 registros foram importados com sucesso!")}));
    // CURITIBA keeps CWB although the sheet says CTB, since this tool never overwrites a city the
    // carrier already has.
    EXPECT_EQ(filiais(60), (QStringList{QStringLiteral("3|9003|CWB|<null>|<null>"),
                                        QStringLiteral("4|9001|LDB|<null>|<null>"),
                                        QStringLiteral("5|9002|MGF|<null>|<null>")}));

    messages().files = {planilha};
    executaEntrada("N261012", {true, true});
    // Index 2 is the outcome, after the question and the file filter. With both cities now present
    // nothing is left to add, and the text changes instead of reporting 0 records.
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral("Atenção: Todos os registros já foram importados."));
    EXPECT_EQ(filiais(60).size(), 3);

    // No, or no file, changes nothing.
    executaEntrada("N261012", {false});
    // The question is answered with yes but no file is waiting, so the run has to end before
    // touching the table.
    executaEntrada("N261012", {true});
    EXPECT_EQ(filiais(60).size(), 3);
}

// ---- 2.6.13: by postcode range, the carrier's whole list ---------------------------------------

TEST_F(SuporteTransportadoraTest, FaixasDeCepSubstituemAsSiglasDaTransportadora) {
    const QString nome = QStringLiteral("RODOVIÁRIO EXPRESSO LTDA");
    EXPECT_EQ(legenda("N261013"), QStringLiteral("2.6.13 - Importar siglas das filiais da ") +
                                      nome + QStringLiteral(" (Faixa de CEP)..."));
    filial(60, 1, 9001, "LDB");   // as 2.6.12 left it: gone afterwards
    filial(327, 1, 9001, "LON");  // another carrier's: kept
    // Five data rows give three records. 86000-000 and 86000000 are the same postcode once the
    // hyphen is dropped, so LD2 repeats the first range and the first row wins. 1001000 has seven
    // digits and is filled on the left to 01001000. An unknown city does not drop the row here,
    // unlike in 2.6.12, but a missing code does.
    const QString planilha =
        csv(QStringLiteral("faixas.csv"),
            {QStringLiteral("Cidade;CEP inicial;CEP final;Sigla"),
             QStringLiteral("LONDRINA;86000-000;86099-999;LDB"),
             QStringLiteral("LONDRINA;86000000;86099999;LD2"),        // same range
             QStringLiteral("CIDADE NENHUMA;87000000;87099999;VNV"),  // no city
             QStringLiteral("VILA ESQUECIDA;1001000;1999999;SAO"),    // zeros lost
             QStringLiteral("CURITIBA;80000000;80099999;")});         // no code
    messages().files = {planilha};
    executaEntrada("N261013", {true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja importar um arquivo com as siglas "
                                          "das filiais da ") +
                               nome + QStringLiteral(" por faixa de CEP?"),
                           kFiltroXls,
                           QStringLiteral("Atenção: 3 registros foram importados com sucesso!")}));
    // SEQ starts at 1 again because the old list is deleted before the new one is written. The two
    // unknown cities are stored with CIDADE NULL, as the range alone is enough to find the branch.
    // LONDRINA comes without a state in this sheet and resolves to 9001.
    EXPECT_EQ(filiais(60), (QStringList{QStringLiteral("1|9001|LDB|86000000|86099999"),
                                        QStringLiteral("2|<null>|VNV|87000000|87099999"),
                                        QStringLiteral("3|<null>|SAO|01001000|01999999")}));
    // The deletion must be limited to carrier 60; a wider one would empty this list too.
    EXPECT_EQ(filiais(327), (QStringList{QStringLiteral("1|9001|LON|<null>|<null>")}));

    // The same sheet again leaves the same list.
    messages().files = {planilha};
    executaEntrada("N261013", {true, true});
    // A repeated run counts 3 records again, where 2.6.12 says that everything was already
    // imported, because here the rows are really deleted and written anew.
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral("Atenção: 3 registros foram importados com sucesso!"));
    EXPECT_EQ(filiais(60).size(), 3);
}

// ---- 2.6.14: by city, added or replaced ---------------------------------------------------------

TEST_F(SuporteTransportadoraTest, SiglasPorCidadeIncluidasOuAtualizadas) {
    const QString nome = QStringLiteral("TRANSLOG CARGAS S/A");
    EXPECT_EQ(legenda("N261014"),
              QStringLiteral("2.6.14 - Importar siglas das filiais da ") + nome);
    // MARINGÁ starts with a code that differs from the sheet's, so it is the row to update.
    // CURITIBA starts with one that the sheet leaves empty, so it must not be blanked.
    filial(327, 1, 9002, "MGA");
    filial(327, 2, 9003, "CWB");
    // C branch code, E city, F state.
    const QString planilha = xlsx(QStringLiteral("filiais_327.xlsx"),
                                  {{"", "", "Sigla", "", "Cidade", "UF"},
                                   {"", "", "LDB", "", "LONDRINA", "PR"},
                                   {"", "", "MGF", "", "MARINGÁ", "PR"},
                                   {"", "", "", "", "CURITIBA", "PR"},  // empty: left as it is
                                   {"", "", "XXX", "", "LONDRINA", "MT"}});
    messages().files = {planilha};
    executaEntrada("N261014", {true, true});
    // LONDRINA/PR is the one added and MARINGÁ the one updated. The row without a code and the one
    // for LONDRINA/MT, a state with no such city, count in neither figure.
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja importar um arquivo com as siglas "
                                          "das filiais da ") +
                               nome + QLatin1Char('?'),
                           kFiltroXls,
                           QStringLiteral("Atenção: 1 registros foram importados com sucesso.\n"
                                          "1 registros foram atualizados com sucesso.")}));
    // An update changes FILIAL and keeps the row's SEQ, so MARINGÁ stays at 1 with MGF, and the
    // new city goes after the highest SEQ, as 3.
    EXPECT_EQ(filiais(327), (QStringList{QStringLiteral("1|9002|MGF|<null>|<null>"),
                                         QStringLiteral("2|9003|CWB|<null>|<null>"),
                                         QStringLiteral("3|9001|LDB|<null>|<null>")}));
}

// ---- A branch code longer than the carriers' three characters -----------------------------------

TEST_F(SuporteTransportadoraTest, SiglaDeQuatroCaracteresNaoGravaNada) {
    // One refused sheet: the entry that reads it, its lines as CSV text, and the message without
    // the "Atenção: " put in front when comparing.
    struct Caso {
        const char* objeto;
        QStringList linhas_planilha;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"N261012",
         {QStringLiteral("Cidade;B;C;D;UF;F;G;Sigla"), QStringLiteral("LONDRINA;;;;PR;;;LDB"),
          QStringLiteral("MARINGÁ;;;;PR;;;MGAA")},
         "Linha 3, coluna H: sigla da filial com mais de 3 caracteres."},
        {"N261013",
         {QStringLiteral("Cidade;CEP inicial;CEP final;Sigla"),
          QStringLiteral("LONDRINA;86000000;86099999;LDB"),
          QStringLiteral("MARINGÁ;87000000;87099999;MGAA")},
         "Linha 3, coluna D: sigla da filial com mais de 3 caracteres."},
        {"N261014",
         {QStringLiteral(";;Sigla;;Cidade;UF"), QStringLiteral(";;LDB;;LONDRINA;PR"),
          QStringLiteral(";;CWBA;;CURITIBA;PR")},
         "Linha 3, coluna C: sigla da filial com mais de 3 caracteres."},
        // A postcode that is none stops the list's replacement too.
        {"N261013",
         {QStringLiteral("Cidade;CEP inicial;CEP final;Sigla"),
          QStringLiteral("LONDRINA;86000000;86099999;LDB"),
          QStringLiteral("MARINGÁ;87000000;CEP;MGA")},
         "Linha 3, coluna C: CEP inválido."},
    };
    // Both carriers start with a row, so the tests also notice a list that was deleted before the
    // sheet was found to be bad. In 2.6.13 that would lose the carrier's branches with nothing in
    // their place.
    filial(60, 1, 9003, "CWB");
    filial(327, 1, 9002, "MGA");
    // Takes the rows of all carriers, not just the one being imported. The same snapshot serves
    // every case, since no case may change the table.
    const QStringList antes = linhas(QStringLiteral(
        "SELECT CADASTRO, SEQ, CIDADE, FILIAL FROM CAD_IT_PESSOA_TRANSP_FILIAIS ORDER BY 1, 2"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        messages().files = {csv(QStringLiteral("quatro.csv"), c.linhas_planilha)};
        executaEntrada(c.objeto, {true, true});
        EXPECT_EQ(mensagens().value(2),
                  QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem));
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, SEQ, CIDADE, FILIAL FROM "
                                        "CAD_IT_PESSOA_TRANSP_FILIAIS ORDER BY 1, 2")),
                  antes);
    }
}

// A missing carrier shows in the captions, which fall back to its number, and stops the import
// before a file is asked for.
TEST_F(SuporteTransportadoraTest, TransportadoraNaoCadastradaNaoImporta) {
    sql(QStringLiteral("DELETE FROM CAD_PESSOA WHERE CADASTRO = 60"));
    // The caption still has the old name until the window is built again without the person's row.
    reabreJanela();
    EXPECT_EQ(legenda("N261012"),
              QStringLiteral("2.6.12 - Importar siglas das filiais da transportadora 60"));
    EXPECT_EQ(
        legenda("N261015"),
        QStringLiteral("2.6.15 - Baixar notas entregues pela transportadora 60 por arquivo..."));
    executaEntrada("N261013", {true, true});
    // The refusal comes at index 1, where a run that goes on shows the file filter.
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: A transportadora 60 não está cadastrada. Verifique..."));
}

// ---- 2.6.15: invoices the carrier delivered -----------------------------------------------------

class SuporteNotasEntreguesTest : public SuporteTransportadoraTest {
protected:
    // Inserts one invoice of company 1. A null pointer becomes SQL NULL, so a test can leave a
    // column unset, and the series is 1 unless given. The row's key is passed to protegido, which
    // is why gravaHashes comes after the last call to this helper.
    void nota(int numero, const char* finalidade, const char* devolvido, const char* entregue,
              const char* data_entrega, int serie = 1) {
        // The four texts go in through a single arg call, which fills %3 to %6 in one pass, so a
        // percent sign inside one value is not taken for the place of the next.
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                           "COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, FINALIDADE_EMISSAO_NFE, "
                           "DEVOLVIDO, ENTREGUE_CLIENTE, DATA_ENTREGUE_CLIENTE) VALUES (1, %1, %2, "
                           "'NF', '1', '2024-03-01', %3, %4, %5, %6)")
                .arg(serie)
                .arg(numero)
                .arg(texto(finalidade), texto(devolvido), texto(entregue), texto(data_entrega)));
        protegido(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                  {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                   {QStringLiteral("SERIE"), QString::number(serie)},
                   {QStringLiteral("NUMERO"), QString::number(numero)}});
    }
    // Gives an SQL literal with its quotes, or the bare word NULL for a null pointer. The text
    // goes in as it is, so it must not contain a quote.
    static QString texto(const char* v) {
        return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
    }
    // DATA_ALTERACAO_ENTREGA is read along with the delivery date because it shows whether the
    // tool wrote to a row, even where the other two columns look the same.
    QStringList notas() {
        return linhas(
            QStringLiteral("SELECT SERIE, NUMERO, ENTREGUE_CLIENTE, "
                           "DATA_ENTREGUE_CLIENTE, DATA_ALTERACAO_ENTREGA FROM "
                           "MOV_NOTA_FISCAL_VENDA ORDER BY SERIE, NUMERO"));
    }
};

TEST_F(SuporteNotasEntreguesTest, NotasEntreguesSaoBaixadasEListadas) {
    EXPECT_EQ(legenda("N261015"), QStringLiteral("2.6.15 - Baixar notas entregues pela RODOVIÁRIO "
                                                 "EXPRESSO LTDA por arquivo..."));
    // The plain case: a normal invoice, not returned and not yet delivered. The invoices below
    // differ from it in one respect each, except 12349.
    nota(12345, "Normal", "1", "1", nullptr);
    nota(12346, "Devolução", "1", "1", nullptr);    // a return invoice
    nota(12347, "Normal", "2", "1", nullptr);       // returned
    nota(12348, "Normal", "1", "2", "2024-02-20");  // already delivered: date kept
    // All four columns are NULL, and the invoice is still marked as delivered, so an unset value
    // must count as normal, not returned and not delivered.
    nota(12349, nullptr, nullptr, nullptr, nullptr);
    // The sheet gives a number but no series, so a match on the number alone would mark this one
    // too. It must stay as it is.
    nota(12345, "Normal", "1", "1", nullptr, 2);  // another series
    // Has to follow the inserts and precede the tool, so that confereHashes at the end is checked
    // against the tool's own writes.
    gravaHashes();
    // C invoice number, G delivery date, read by the positions of day, month and year.
    const QString planilha = csv(
        QStringLiteral("entregas.csv"),
        {QStringLiteral("Cliente;Documento;Nota;D;E;F;Entrega"),
         QStringLiteral("A;CT-1;12345;;;;05-03-2024"), QStringLiteral("B;CT-2;12346;;;;05-03-2024"),
         QStringLiteral("C;CT-3;12347;;;;05-03-2024"), QStringLiteral("D;CT-4;12348;;;;05-03-2024"),
         QStringLiteral("E;CT-5;'12349';;;;'05/03/2024 10:20'"),
         QStringLiteral("F;CT-6;99999;;;;05/03/2024"),  // no such invoice
         QStringLiteral("G;CT-7;12345;;;;")});          // no date: not read
    messages().files = {planilha};
    executaEntrada("N261015", {true, true});
    // The filter is spelled out because this tool offers CSV first, unlike kFiltroXls.
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar a o status de "
                                          "NFe entregues aos clientes pela RODOVIÁRIO EXPRESSO "
                                          "LTDA?"),
                           QStringLiteral("Arquivo: CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx"),
                           QStringLiteral("Atenção: Notas entregues para os clientes atualizadas "
                                          "com sucesso. Verifique.")}));
    // Only 12345 of series 1 and 12349 change: the status goes from 1 or NULL to 2, and the
    // sheet's date is stored. For 12348 the empty last column proves that it was skipped and not
    // rewritten with its old date.
    EXPECT_EQ(notas(), (QStringList{QStringLiteral("1|12345|2|2024-03-05|2024-03-10"),
                                    QStringLiteral("1|12346|1|<null>|<null>"),
                                    QStringLiteral("1|12347|1|<null>|<null>"),
                                    QStringLiteral("1|12348|2|2024-02-20|<null>"),
                                    QStringLiteral("1|12349|2|2024-03-05|2024-03-10"),
                                    QStringLiteral("2|12345|1|<null>|<null>")}));
    // The file names just the invoices this run changed, one per line ended by CR LF. 12348,
    // delivered earlier, is not among them.
    EXPECT_EQ(leArquivoSite(QStringLiteral("notas_para_verificar_entrega.txt")),
              QByteArray("1;12345;\r\n1;12349;\r\n"));
    confereHashes();
}

// Both invoices could be marked, so if the valid first row were applied before the second was
// checked, 12345 would change.
TEST_F(SuporteNotasEntreguesTest, CelulaInvalidaNaoBaixaNadaNemEscreveArquivo) {
    nota(12345, "Normal", "1", "1", nullptr);
    nota(12346, "Normal", "1", "1", nullptr);
    gravaHashes();
    const QStringList antes = notas();
    struct Caso {
        QString linha;
        const char* mensagem;
    };
    // 12A46 has a letter among its digits and must not be read as 12 or 1246. 31-02-2024 has the
    // right shape but names a day that does not exist, so checking the positions alone is not
    // enough.
    const Caso casos[] = {
        {QStringLiteral("B;CT-2;12A46;;;;05-03-2024"), "Linha 3, coluna C: valor inválido."},
        {QStringLiteral("B;CT-2;12346;;;;31-02-2024"), "Linha 3, coluna G: data inválida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        messages().files = {csv(QStringLiteral("entregas.csv"),
                                {QStringLiteral("Cliente;Documento;Nota;D;E;F;Entrega"),
                                 QStringLiteral("A;CT-1;12345;;;;05-03-2024"), c.linha})};
        executaEntrada("N261015", {true, true});
        EXPECT_EQ(mensagens().value(2),
                  QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem));
        EXPECT_EQ(notas(), antes);
        // The file is looked for as well as the table, since a list written during reading would
        // name 12345 although nothing was stored.
        EXPECT_EQ(leArquivoSite(QStringLiteral("notas_para_verificar_entrega.txt")),
                  QByteArray("<none>"));
    }
}

}  // namespace suporte_transportadora_teste
}  // namespace zx::test
