// The support window's receivable and invoice repairs on a real database, run from its menu:
// boleto numbers of 17 digits, the invoices a return references, the never-paid titles of
// cancelled invoices removed (paid ones kept and counted), covenant titles moved with their
// payments, old open titles settled by issue date with a payment row, and each order's status
// copied to its items with their update triggers held off. After every money scenario each
// title's balance is still its value less its payments.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "platform/db/connection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zx::test {
namespace suporte_receber_teste {

// Object names of the menu entries. executaEntrada looks each one up among the window's actions
// first and otherwise clicks a control of that name, so the text must match the window exactly,
// odd spelling included.
const char* const kBoletos = "N28AtualizaoNmerodos1";
const char* const kReferenciadas = "N265BuscaraSerieNumerodasNotasFiscaisReferenciadas1";
const char* const kCanceladas = "N264ExcluirosTitulosaReceberPendentesdasNotasFiscaisCanceladas1";
const char* const kConvenio = "N265ArrumaroClientedosTitulosaReceberquePossuemConvnio1";
const char* const kBaixa = "N266Baixartitulosareceberemabertopelaemisso1";
const char* const kStatusItens = "N2661";

// Closing message compared in full by the boleto and item status tests; the cancelled invoices
// test expects it with a second line appended.
const QString kConcluida = QStringLiteral("Atenção: Atualização Concluída com sucesso.");

// One receivable row as the tests insert it. saldo is not derived from valor: the test must set it
// to valor less whatever it then passes to pagamento, or saldosErrados reports the title before
// any repair has run. saldo fills both SALDO and SALDO_LIQUIDO, and documento fills both CAIXA and
// DOCUMENTO.
struct Titulo {
    int numero;
    int parcela;
    int cliente;
    double valor;
    double saldo;
    const char* emissao;
    const char* documento = "NF";
};

class SuporteReceberTest : public SuporteReparoTest {
protected:
    // The base opens the window first. Person 5 is the client of the titles and orders below, and
    // person 7 is the covenant that titles are moved to.
    void SetUp() override {
        SuporteReparoTest::SetUp();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (5, 'CLIENTE')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (7, 'CONVENIO')");
    }
    // colunas and valores extend the INSERT and must be given together, with the same number of
    // items in the same order. The separating comma is added here, and valores goes in as raw SQL,
    // so text needs its own quotes: "'123456'" stores a string, while "NULL" stores a null.
    void titulo(const Titulo& t, const std::string& colunas = {}, const std::string& valores = {}) {
        executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                "NUMERO_DOCUMENTO, VALOR, SALDO, SALDO_LIQUIDO, EMISSAO" +
                (colunas.empty() ? "" : ", " + colunas) + ") VALUES (1, '" + t.documento + "', '" + t.documento +
                "', " + std::to_string(t.cliente) + ", " + std::to_string(t.numero) + ", '1', " +
                std::to_string(t.parcela) + ", " + std::to_string(t.numero) + ", " + std::to_string(t.valor) +
                ", " + std::to_string(t.saldo) + ", " + std::to_string(t.saldo) + ", '" + t.emissao + "'" +
                (valores.empty() ? "" : ", " + valores) + ")");
    }
    // Inserts the payment under the title's own key and leaves the title row alone, so a title of
    // 100 with 40 paid has to be created with a balance of 60. SEQ is fixed at 1, so this serves
    // for one earlier payment per title.
    void pagamento(const Titulo& t, double valor, const char* data) {
        executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
                "VALOR_PAGO, DATA_PAGAMENTO) VALUES (1, '" +
                std::string(t.documento) + "', '" + t.documento + "', " + std::to_string(t.cliente) + ", " +
                std::to_string(t.numero) + ", '1', " + std::to_string(t.parcela) + ", 1, " + std::to_string(valor) +
                ", '" + data + "')");
    }
    // The invoice gets company 1, series 1 and type NF, which agree with the defaults titulo uses,
    // so an invoice and a title with the same numero belong together. As in titulo, valores is raw
    // SQL matched to colunas by position.
    void nota(int numero, const std::string& colunas, const std::string& valores) {
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                "COMUNICADO_ENVIO_NFE_POR_EMAIL, " +
                colunas + ") VALUES (1, 1, " + std::to_string(numero) + ", 'NF', '1', " + valores + ")");
    }
    // The titles whose balance is not their value less their payments (none expected).
    QStringList saldosErrados() {
        // Payments are summed over the full title key, CLIENTE included, so a title moved to
        // another client without its payments shows up here: 100 - 0 - 60 leaves 40. COALESCE
        // matters for titles with no payment, because a null sum would make the comparison unknown
        // and hide the row. The 0.005 margin, half a cent, absorbs rounding.
        return linhas(QStringLiteral(
            "SELECT R.NUMERO, R.PARCELA, R.CLIENTE, R.SALDO FROM MOV_CONTAS_RECEBER R WHERE "
            "ABS(R.VALOR - COALESCE((SELECT SUM(P.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER P WHERE P.EMPRESA = "
            "R.EMPRESA AND P.CAIXA = R.CAIXA AND P.DOCUMENTO = R.DOCUMENTO AND P.CLIENTE = R.CLIENTE AND "
            "P.NUMERO = R.NUMERO AND P.SERIE = R.SERIE AND P.PARCELA = R.PARCELA), 0) - R.SALDO) > 0.005"));
    }
    // Balances are read in whole cents, so 60 appears as 6000 and the expected text does not
    // depend on how decimals are printed. The ORDER BY makes the list comparable as a whole.
    QStringList titulos() {
        return linhas(QStringLiteral("SELECT NUMERO, PARCELA, CLIENTE, DOCUMENTO, CAST(SALDO * 100 AS INTEGER) "
                                     "FROM MOV_CONTAS_RECEBER ORDER BY NUMERO, PARCELA, CLIENTE"));
    }
    // Used in pairs around a repair: with grava true it stores the hash of the row's present
    // content, and with grava false it tells whether the stored hash still fits. Inside the
    // fixture this name hides the free hashConfere of the shared header, which takes other
    // arguments.
    bool hashConfere(const QString& tabela, const std::vector<std::pair<QString, QString>>& chave, bool grava) {
        // registros_hash is a list shared with the hash functions. Replacing it whole drops
        // records left by earlier work and makes front() below the record asked for.
        registros_hash = {registro_hash(tabela, chave)};
        if (grava) {
            // The hash is committed here, so it is already in place when the menu entry starts its
            // own work.
            banco().defaultTransaction().startIfNone();
            grava_hash_registros(banco());
            banco().defaultTransaction().commit();
            return true;
        }
        verifica_hash_registros(banco());
        // The verification leaves its verdict in the first field of the record, and "S" is the
        // value taken as a match.
        return registros_hash.front()[0] == QLatin1String("S");
    }
};

TEST_F(SuporteReceberTest, BoletosCom17DigitosEOsMaioresIntocados) {
    struct Caso {
        int parcela;
        const char* gravado;  // SQL literal
        const char* esperado;
    };
    // Shorter numbers are filled with zeros on the left: '123456' has 6 digits and gains 11 zeros,
    // '9' gains 16. Seventeen digits are already right, and 18 must be neither cut nor changed. An
    // empty string stays empty and a null stays null, which linhas prints as <null>.
    static const Caso casos[] = {
        {1, "'123456'", "00000000000123456"},
        {2, "'12345678901234567'", "12345678901234567"},
        {3, "'123456789012345678'", "123456789012345678"},
        {4, "''", ""},
        {5, "NULL", "<null>"},
        {6, "'9'", "00000000000000009"},  // after the longer one, handled as usual
    };
    for (const Caso& c : casos) {
        // The titles differ only in PARCELA and in the boleto number, so PARCELA alone is enough
        // to find each one again below.
        titulo({40, c.parcela, 5, 10, 10, "2020-01-01"}, "NUMERO_BOLETO_BANCARIO", c.gravado);
    }

    // The first answer accepts the question and the second closes the final message.
    // executaEntrada fails if an answer is left over, so the list also fixes how many messages
    // must appear.
    executaEntrada(kBoletos, {true, true});

    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Atualizar as Informações dos Boletos?"),
                                        kConcluida}));
    for (const Caso& c : casos) {
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER WHERE PARCELA = %1")
                             .arg(c.parcela)),
                  QStringList{QString::fromLatin1(c.esperado)})
            << c.parcela;
    }
    EXPECT_EQ(saldosErrados(), QStringList{});
}

TEST_F(SuporteReceberTest, DevolucaoRecebeSerieENumeroDaNotaDaEmpresa) {
    const std::string chave = "41200112345678000190550010000000501000000501";
    const std::string outra = "35200199999999000199550010000012341000012345";
    // The invoice's identification ends in "-nfe.xml" while the reference to it starts with "NFe",
    // so the two texts are not equal as stored. Only the 44 digits in the middle are common to
    // both.
    nota(50, "IDENTIFICACAO_ARQUIVO_XML_NFE", "'" + chave + "-nfe.xml'");
    nota(60, "FINALIDADE_EMISSAO_NFE", "'Devolução'");
    // A return without any referenced document, so the run also meets an invoice that gives it
    // nothing to update.
    nota(61, "FINALIDADE_EMISSAO_NFE", "'Devolução'");
    for (const std::string& ref : {"NFe" + chave, outra}) {
        // Both rows go in with SEQ 0, yet the hash call before the repair already addresses the
        // first as SEQ 1 and the final query expects 1 and 2. The test relies on the database
        // numbering them on insertion.
        executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML) "
                "VALUES (1, 1, 60, 0, '" + ref + "')");
    }
    const std::vector<std::pair<QString, QString>> primeira = {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                                {QStringLiteral("SERIE"), QStringLiteral("1")},
                                                                {QStringLiteral("NUMERO"), QStringLiteral("60")},
                                                                {QStringLiteral("SEQ"), QStringLiteral("1")}};
    // Stored before the repair so that there is a hash to go stale: filling in the series and
    // number has to renew it for the last check of this test to pass.
    hashConfere(QStringLiteral("MOV_IT_NOTA_VENDA_REFERENCIADA"), primeira, true);

    executaEntrada(kReferenciadas, {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja atualizar as Series/Numeros das Notas Fiscais "
                                          "Referenciadas?"),
                           QStringLiteral("Atenção: Serie/Numero das Notas Fiscais Referenciadas Atualizado com "
                                          "Sucesso...")}));
    // Another issuer's document is not among the company's invoices: its series stays empty.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL FROM "
                                    "MOV_IT_NOTA_VENDA_REFERENCIADA ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|1|50"), QStringLiteral("2|<null>|<null>")}));
    EXPECT_TRUE(hashConfere(QStringLiteral("MOV_IT_NOTA_VENDA_REFERENCIADA"), primeira, false));
}

TEST_F(SuporteReceberTest, NotaCanceladaPerdeSoOsTitulosNuncaPagos) {
    nota(10, "STATUS, CLIENTE", "'NFE Cancelada', 5");
    nota(11, "STATUS, CLIENTE", "'NFE Autorizada', 5");
    // Four titles that each differ in one respect: unpaid and of the cancelled invoice, partly
    // paid, of an authorised invoice, and with the cancelled invoice's number but another document
    // type. Only the first may be deleted.
    const Titulo aberto{10, 1, 5, 100, 100, "2020-03-10"};
    const Titulo pago_em_parte{10, 2, 5, 100, 70, "2020-03-10"};
    const Titulo outra_nota{11, 1, 5, 80, 80, "2020-03-10"};
    const Titulo outro_documento{10, 1, 5, 90, 90, "2020-03-10", "CT"};
    for (const Titulo& t : {aberto, pago_em_parte, outra_nota, outro_documento}) {
        titulo(t);
    }
    pagamento(pago_em_parte, 30, "2020-03-15");

    executaEntrada(kCanceladas, {true, true});

    // The count covers just the title kept because of its payment, 10/2. The CT title and the one
    // of invoice 11 also stay but are not counted, since they do not belong to the cancelled
    // invoice.
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente excluir os Titulos a Receber das Notas "
                                          "Fiscais Canceladas?"),
                           kConcluida + QChar(13) + QStringLiteral("1 títulos com pagamento foram mantidos.")}));
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("10|1|5|CT|9000"), QStringLiteral("10|2|5|NF|7000"),
                                      QStringLiteral("11|1|5|NF|8000")}));
    // The payment of the kept title must survive too; without it 100 - 0 would no longer agree
    // with the balance of 70.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(saldosErrados(), QStringList{});
}

TEST_F(SuporteReceberTest, TitulosDoConvenioPassamAoConvenioComSeusPagamentos) {
    executa("CREATE TABLE TESTE_TITULO_ALTERADO (NUMERO INTEGER)");
    // Records each update made to a title. The final rows alone could not show whether title 21
    // was rewritten with the client it already had.
    executa("CREATE TRIGGER TESTE_TITULO_ALTERADO FOR MOV_CONTAS_RECEBER AFTER UPDATE AS BEGIN "
            "INSERT INTO TESTE_TITULO_ALTERADO (NUMERO) VALUES (NEW.NUMERO); END");
    // Invoice 20 has a covenant and its title is still under client 5, so it moves to 7. The title
    // of invoice 21 is already under 7, and invoice 22 has covenant 0, which counts as none and
    // leaves its title with client 5.
    nota(20, "CLIENTE, CONVENIO", "5, 7");
    nota(21, "CLIENTE, CONVENIO", "5, 7");
    nota(22, "CLIENTE, CONVENIO", "5, 0");
    const Titulo do_cliente{20, 1, 5, 100, 60, "2020-03-10"};
    titulo(do_cliente);
    pagamento(do_cliente, 40, "2020-03-12");
    titulo({21, 1, 7, 50, 50, "2020-03-10"});
    titulo({22, 1, 5, 30, 30, "2020-03-10"});

    executaEntrada(kConvenio, {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja atualizar o Cliente das Notas Fiscais que Possuem "
                                          "Convênio?"),
                           QStringLiteral("Atenção: Titulos a Receber Atualizados com Sucesso...")}));
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("20|1|7|NF|6000"), QStringLiteral("21|1|7|NF|5000"),
                                      QStringLiteral("22|1|5|NF|3000")}));
    // The title already in the covenant's name was not even selected.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM TESTE_TITULO_ALTERADO")), QStringList{QStringLiteral("20")});
    // CLIENTE is part of the key joining payments to titles, so the payment row has to change
    // client together with its title.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(saldosErrados(), QStringList{});
}

// A date typed into the input prompt and confirmed.
std::function<void(Driver&)> data(const char* texto) {
    // The lambda keeps the pointer and not a copy of the text, so texto must outlive the call.
    // String literals do.
    return [texto](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(texto));
        p.clica(QStringLiteral("btnok"));
    };
}

TEST_F(SuporteReceberTest, TitulosAbertosDoPeriodoBaixadosPelaEmissao) {
    // pago_antes is a payment made before the run, with 0 meaning none. pagamentos is the number
    // of payment rows expected afterwards, earlier ones included.
    struct Caso {
        Titulo titulo;
        double pago_antes;
        const char* observacao;  // SQL literal
        const char* depois;      // SALDO|SALDO_LIQUIDO|ULTIMA_DATA_PAGAMENTO|OBSERVACAO
        int pagamentos;
    };
    // Title 30 is settled in full on its issue date. Title 31 had 40 paid, so a second row settles
    // the other 60, and its null note becomes just the added text with its leading space. Title 32
    // was issued in April, outside the range. Title 33 has no balance left, so it gets no row, no
    // date and no added note.
    static const Caso casos[] = {
        {{30, 1, 5, 100, 100, "2020-03-10"}, 0, "'Venda balcão'", "0|0|2020-03-10|Venda balcão Baixa automática.", 1},
        {{31, 1, 5, 100, 60, "2020-03-20"}, 40, "NULL", "0|0|2020-03-20| Baixa automática.", 2},
        {{32, 1, 5, 100, 100, "2020-04-10"}, 0, "'Fora do periodo'", "100|100|<null>|Fora do periodo", 0},
        {{33, 1, 5, 50, 0, "2020-03-15"}, 50, "'Paga'", "0|0|<null>|Paga", 1},
    };
    for (const Caso& c : casos) {
        titulo(c.titulo, "OBSERVACAO", c.observacao);
        if (c.pago_antes > 0) {
            pagamento(c.titulo, c.pago_antes, c.titulo.emissao);
        }
    }

    // The entry asks for two dates in separate windows, and the steps are consumed in that order.
    // They are typed as day, month and year without separators: 1 March to 31 March 2020.
    const QStringList abertas =
        comJanelas([&] { executaEntrada(kBaixa, {true, true}); }, {data("01032020"), data("31032020")});

    EXPECT_EQ(abertas.size(), 2);
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja baixar os titulos a receber em aberto?"),
                           QStringLiteral("Atenção: Titulos a Receber Atualizados com Sucesso...")}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.numero);
        EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(SALDO AS INTEGER), CAST(SALDO_LIQUIDO AS INTEGER), "
                                        "ULTIMA_DATA_PAGAMENTO, OBSERVACAO FROM MOV_CONTAS_RECEBER WHERE NUMERO = %1")
                             .arg(c.titulo.numero)),
                  QStringList{QString::fromUtf8(c.depois)});
        // The row count catches a title settled without a payment row, as well as a needless row
        // for title 32 or 33.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER WHERE NUMERO = %1")
                             .arg(c.titulo.numero)),
                  QStringList{QString::number(c.pagamentos)});
    }
    // Shows that the new payment was the remaining balance and not the full value: for title 31,
    // 40 + 60 gives 100, while a row of 100 would leave a difference of -40.
    EXPECT_EQ(saldosErrados(), QStringList{});
}

// A refused title undoes the whole run: no title settled, no payment row left behind.
TEST_F(SuporteReceberTest, BaixaRecusadaNumTituloDesfazTodas) {
    const Titulo primeiro{30, 1, 5, 100, 100, "2020-03-10"};
    const Titulo recusado{31, 1, 5, 100, 60, "2020-03-20"};
    titulo(primeiro);
    titulo(recusado);
    pagamento(recusado, 40, "2020-03-20");
    // The trigger rejects only title 31. Title 30 is acceptable by itself, so finding it unchanged
    // afterwards shows that the run is undone as a whole.
    executa("CREATE EXCEPTION TESTE_TITULO_RECUSADO 'titulo recusado pelo teste'");
    executa("CREATE TRIGGER TESTE_TITULO_RECUSADO FOR MOV_CONTAS_RECEBER BEFORE UPDATE AS BEGIN "
            "IF (NEW.NUMERO = 31) THEN EXCEPTION TESTE_TITULO_RECUSADO; END");
    // Every column is captured, so a changed note or payment date would be noticed as well as a
    // changed balance.
    const QStringList antes = linhas(QStringLiteral("SELECT * FROM MOV_CONTAS_RECEBER ORDER BY NUMERO"));

    comJanelas([&] { executaEntrada(kBaixa, {true, true}); }, {data("01032020"), data("31032020")});

    const QStringList m = mensagens();
    // An ASSERT, because m[1] is read next and would be out of range if only the question had been
    // shown.
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    // The message must carry the database's own text and also name the title as number/instalment,
    // so that the user can find the one that stopped the run.
    EXPECT_TRUE(m[1].contains(QStringLiteral("titulo recusado pelo teste")) &&
                m[1].contains(QStringLiteral("Título 31/1")))
        << m[1].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM MOV_CONTAS_RECEBER ORDER BY NUMERO")), antes);
    // The single row is the payment of 40 inserted above; a settlement row for title 30 would make
    // it two.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(saldosErrados(), QStringList{});
}

// "Não" to each entry's question: nothing else is shown and nothing changes.
TEST_F(SuporteReceberTest, NaoNaPerguntaNadaMuda) {
    // The data gives the entries something to change if the answer were ignored: a cancelled
    // invoice with a covenant, its open title under the client with a short boleto number, and an
    // approved order whose item is still pending.
    nota(10, "STATUS, CLIENTE, CONVENIO", "'NFE Cancelada', 5, 7");
    titulo({10, 1, 5, 100, 100, "2020-03-10"}, "NUMERO_BOLETO_BANCARIO", "'123'");
    executa("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO, "
            "DAV_IMPRESSO) VALUES (1, 1, 5, 'Aprovado', '2024-01-01', 'X', 'N')");
    executa("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, STATUS, QUANTIDADE, ITEM_CANCELADO, "
            "DATA_INCLUSAO) VALUES (1, 1, 1, 'Pendente', 1, 'Não', '2024-01-01')");
    // Kept as a function because it is run again after each entry and compared with the rows taken
    // before the first.
    const auto retrato = [this] {
        return linhas(QStringLiteral("SELECT * FROM MOV_CONTAS_RECEBER")) +
               linhas(QStringLiteral("SELECT * FROM MOV_IT_CONTAS_RECEBER")) +
               linhas(QStringLiteral("SELECT * FROM MOV_IT_PEDIDO_VENDA"));
    };
    confereNaoNadaMuda({kBoletos, kReferenciadas, kCanceladas, kConvenio, kBaixa, kStatusItens},
                       retrato);
}

// ---- order item statuses -------------------------------------------------------------------

class StatusItensTest : public SuporteReceberTest {
protected:
    // The items start as 'Pendente' whatever the order's status, so a status copied from the order
    // is visible as a change. SEQ runs from 1 to itens.
    void pedido(int numero, const char* status, int itens) {
        executa(std::string("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, "
                            "EMISSAO_CRIPTOGRAFADO, DAV_IMPRESSO) VALUES (1, ") +
                std::to_string(numero) + ", 5, '" + status + "', '2024-01-01', 'X', 'N')");
        for (int seq = 1; seq <= itens; ++seq) {
            executa("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, STATUS, QUANTIDADE, ITEM_CANCELADO, "
                    "DATA_INCLUSAO) VALUES (1, " +
                    std::to_string(numero) + ", " + std::to_string(seq) + ", 'Pendente', 1, 'Não', '2024-01-01')");
        }
    }
    QStringList itens() {
        return linhas(QStringLiteral("SELECT NUMERO, SEQ, STATUS FROM MOV_IT_PEDIDO_VENDA ORDER BY NUMERO, SEQ"));
    }
    // Key of item 1 of order 1, for the hash check. A test using it must create that order first.
    const std::vector<std::pair<QString, QString>> item11 = {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                             {QStringLiteral("NUMERO"), QStringLiteral("1")},
                                                             {QStringLiteral("SEQ"), QStringLiteral("1")}};
};

TEST_F(StatusItensTest, PedidoLiberadoImpedeENadaMuda) {
    pedido(1, "Aprovado", 2);
    // One released order is enough to block the entry: order 1 could be updated by itself, but its
    // items must stay pending too.
    pedido(2, "Liberado", 1);
    const QStringList antes = itens();

    executaEntrada(kStatusItens, {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar o status do item do Pedido de "
                                          "Venda?"),
                           QStringLiteral("Atenção: Existem pedidos de venda com status Liberados.") + QChar(13) +
                               QStringLiteral("É necessário efetuar o faturamento antes para poder atualizar o "
                                              "status.")}));
    EXPECT_EQ(itens(), antes);
}

TEST_F(StatusItensTest, ItensRecebemOStatusDoPedidoComOsGatilhosDeAlteracaoDesligados) {
    pedido(1, "Aprovado", 2);
    pedido(2, "Faturado", 1);
    // Stored while the item is still 'Pendente', so the check after the repair passes only if the
    // hash was renewed for the new status.
    hashConfere(QStringLiteral("MOV_IT_PEDIDO_VENDA"), item11, true);
    // An installation's own update trigger on the items, which would refuse the rewrite.
    executa("CREATE EXCEPTION TESTE_ITEM_RECUSADO 'item recusado pelo gatilho'");
    // It refuses any update of an item, so the new statuses can only be written while it is
    // inactive. It is created after the hash call above, so it has no effect on that preparation.
    executa("CREATE TRIGGER TESTE_ITEM_PEDIDO_BU FOR MOV_IT_PEDIDO_VENDA BEFORE UPDATE AS BEGIN "
            "EXCEPTION TESTE_ITEM_RECUSADO; END");
    // Remembered so that the end of the test can require the same value, whatever it was. COALESCE
    // makes a null and an empty text compare as equal.
    const QStringList bloqueio =
        linhas(QStringLiteral("SELECT COALESCE(BANCO_EM_USO, '') FROM CAD_EMPRESA WHERE CADASTRO = 1"));

    executaEntrada(kStatusItens, {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar o status do item do Pedido de "
                                          "Venda?"),
                           kConcluida}));
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|1|Aprovado"), QStringLiteral("1|2|Aprovado"),
                                    QStringLiteral("2|1|Faturado")}));
    EXPECT_TRUE(hashConfere(QStringLiteral("MOV_IT_PEDIDO_VENDA"), item11, false));
    // On again afterwards, and nothing left recorded.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE "
                                    "RDB$TRIGGER_NAME = 'TESTE_ITEM_PEDIDO_BU'")),
              QStringList{QStringLiteral("0")});
    // A row left here would mean that a trigger is still listed as switched off although the
    // repair has ended.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_GATILHO_DESLIGADO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(BANCO_EM_USO, '') FROM CAD_EMPRESA WHERE CADASTRO = 1")), bloqueio);
}

TEST_F(StatusItensTest, OutraEstacaoConectadaRecusaENadaMuda) {
    pedido(1, "Aprovado", 1);
    // Gives the entry an update trigger to switch off. Its body is empty and would let the update
    // through, so unchanged items come from the refusal and not from the trigger.
    executa("CREATE TRIGGER TESTE_ITEM_PEDIDO_AU FOR MOV_IT_PEDIDO_VENDA AFTER UPDATE AS BEGIN END");
    const QStringList antes = itens();
    // A second connection to the same database plays the other workstation. The pointer keeps it
    // open until the end of the test, so it is still connected while the entry runs.
    auto outra = std::make_unique<db::Connection>(banco().params());
    outra->connect();

    executaEntrada(kStatusItens, {true, true});

    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    // Only the opening sentence is compared, so the rest of the message is left free.
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Existem outras estações conectadas ao banco de dados.")))
        << m[1].toStdString();
    EXPECT_EQ(itens(), antes);
    // In Firebird 0 or null here means the trigger is active, and COALESCE joins the two. The
    // refusal must not leave the trigger switched off.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE "
                                    "RDB$TRIGGER_NAME = 'TESTE_ITEM_PEDIDO_AU'")),
              QStringList{QStringLiteral("0")});
}

}  // namespace suporte_receber_teste
}  // namespace zx::test
