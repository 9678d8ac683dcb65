// The NOTFIS freight file through the purchase invoice window: "Importar Arquivo NOTFIS" picks
// the file, each invoice record is saved with the shipper as sender and the receiver as
// recipient (registered by the person registration when missing), and broken records are named
// by their line while the rest goes in.
#include "app/udm.h"
#include "common/uglobal.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace zx::test {
namespace importacao_notfis {

// One field of a record: the text and the column, counted from 1 as in the layout, where it
// starts. The r311, r312 and r313 builders hand lists of these to linhaNotfis, arquivo writes the
// resulting lines to a file, and importa feeds that file to the window. The tests then compare
// messages and database rows.
struct Trecho {
    int inicio;  // from 1
    QString texto;
};

// A fixed-width line of the record type with its fields in place, blanks between them.
QString linhaNotfis(const char* tipo, std::initializer_list<Trecho> trechos) {
    // All lines are 300 columns wide, so a field left out reads as blanks. The last field used,
    // the key at 255, takes 44 characters and ends at 298, within the width.
    QString l(300, u' ');
    l.replace(0, 3, QString::fromLatin1(tipo));
    for (const Trecho& t : trechos) {
        // Replaces exactly as many characters as the text has, so the columns after it don't move.
        // The start is shifted by one because QString counts from 0: a field at 33 goes to index
        // 32. A text longer than its field would run into the next one, and a later piece
        // overwrites an earlier one.
        l.replace(t.inicio - 1, t.texto.size(), t.texto);
    }
    return l;
}

// The file carries these numbers as 14 bare digits, while CAD_PESSOA keeps them punctuated, so
// lookups use forms such as 11.222.333/0001-81.
const QString kCnpjRemetente = QStringLiteral("11222333000181");   // not registered
const QString kCnpjFornecedor = QStringLiteral("11444777000161");  // the fixture's supplier 20
const QString kCnpjNovo = QStringLiteral("22333444000181");        // not registered
// 44 digits with kCnpjRemetente at digits 7 to 20. The invoice stores them in groups of four
// separated by blanks.
const QString kChave = QStringLiteral("35190311222333000181550010000012341000012345");
// The city code expected on persons and invoices. A 312 record gives it directly, while a 311
// record gives only "Campinas" and "SP", from which the import must reach the same code.
const int kCampinas = 3509502;

// The shipper's record. It has no district, no phone and no city code, and its tax registration
// and CEP are punctuated, unlike those of r312. The default address has no comma, so the
// registered person gets "S/N" as the number.
QString r311(const QString& cnpj = kCnpjRemetente, const QString& endereco = QStringLiteral("Rua das Flores"),
             const QString& nome = QStringLiteral("embarcadora sul ltda")) {
    return linhaNotfis("311", {{4, cnpj},
                               {18, QStringLiteral("110.042.490.114")},
                               {33, endereco},
                               {73, QStringLiteral("Campinas")},
                               {108, QStringLiteral("13010-000")},
                               {117, QStringLiteral("SP")},
                               {134, nome}});
}

// The recipient's record. Here the name comes first and the CNPJ at 44, the reverse of r311. The
// default recipient is already registered, so r312() alone adds no person.
QString r312(const QString& cnpj = kCnpjFornecedor, const QString& endereco = QStringLiteral("Av Brasil, 1500"),
             const QString& cidade = QString::number(kCampinas), const QString& nome = QStringLiteral("distribuidora norte")) {
    return linhaNotfis("312", {{4, nome},
                               {44, cnpj},
                               {58, QStringLiteral("110042490114")},
                               {73, endereco},
                               {113, QStringLiteral("centro")},
                               {168, QStringLiteral("13010000")},
                               {177, cidade},
                               {199, QStringLiteral("19 3232 4545")}});
}

// The fields of an invoice record, filled out with zeros to their full width. The amounts carry
// two implied decimals: volumes "0000300" is 3, total "000000000012345" is 123.45, peso "0001250"
// is 12.5. The date is day, month, year without separators. A test changes one field to break just
// that one.
struct Nota313 {
    QString serie = QStringLiteral("001");
    QString numero = QStringLiteral("00001234");
    QString emissao = QStringLiteral("15032019");
    QString volumes = QStringLiteral("0000300");
    QString total = QStringLiteral("000000000012345");
    QString peso = QStringLiteral("0001250");
    QString cubagem = QStringLiteral("00150");
    QString icms = QStringLiteral("000000001234");
    QString chave = kChave;
};

// Without an argument it gives the good invoice 1234, series 1, of 2019-03-15. The record holds no
// sender or recipient, which must come from the 311 and 312 lines before it.
QString r313(const Nota313& n = {}) {
    return linhaNotfis("313", {{30, n.serie},
                               {33, n.numero},
                               {41, n.emissao},
                               {79, n.volumes},
                               {86, n.total},
                               {101, n.peso},
                               {108, n.cubagem},
                               {214, n.icms},
                               {255, n.chave}});
}

// A good invoice that differs from the default only in its number, given at the full width of 8
// characters so that no blanks are left in the field.
Nota313 numero(const char* n) {
    Nota313 r;
    r.numero = QString::fromLatin1(n);
    return r;
}

// The one message of a file with failing lines, "{arquivo}" standing for its path: the lines
// named, and either the rest imported or the file refused.
QString parcial(const QStringList& falhas) {
    // The wording follows the count: one failure gives "1 linha" and "será importada", two give "2
    // linhas" and "serão importadas". The three texts go into one arg call, so a percent sign
    // within a failure text is not taken for a placeholder.
    return QStringLiteral("Atenção: O Arquivo NOTFIS {arquivo} tem %1 fora do leiaute NOTFIS, que não %2:\r\n\n%3."
                          "\r\n\nAs demais Notas Fiscais serão importadas.")
        .arg(falhas.size() == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(falhas.size()),
             falhas.size() == 1 ? QStringLiteral("será importada") : QStringLiteral("serão importadas"),
             falhas.join(QStringLiteral(";\r\n")));
}
// The message when no invoice in the file can be used. It counts failing lines, not invoices: a
// bad 312 and the 313 left without a recipient make "2 linhas".
QString recusado(const QStringList& falhas) {
    return QStringLiteral("Atenção: O Arquivo NOTFIS {arquivo} não foi importado: nenhuma Nota Fiscal do arquivo segue "
                          "o leiaute NOTFIS (%1 com erro).\r\n\n%2.\r\n\nVerifique...")
        .arg(falhas.size() == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(falhas.size()),
             falhas.join(QStringLiteral(";\r\n")));
}
// The list is taken by value, so the case table keeps its placeholder. The path is known only at
// run time, as the folder is temporary.
QStringList comArquivo(QStringList mensagens, const QString& caminho) {
    for (QString& m : mensagens) {
        m.replace(QStringLiteral("{arquivo}"), caminho);
    }
    return mensagens;
}

// Adds to the purchase invoice fixture what the import needs besides the window: the person
// registration with its rights, a folder for the files, and a record of the windows opened on the
// way.
class ImportacaoNotfisTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // An ASSERT or a skip in the base SetUp only leaves that function, so without this check
        // the steps below would run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The import registers missing persons through the person registration, so its screens
        // must be known and the user must hold the rights to it. One test below takes the right to
        // save away again.
        pessoa::registra_telas();
        direitos(QStringLiteral("frmcad_pessoa"), true, true, true);
        ASSERT_TRUE(pasta_.isValid());
    }

    // A file of these lines (CR LF ends, Windows-1252 like the shippers' files).
    QString arquivo(const QString& nome, const QStringList& linhas) {
        const QString caminho = QDir(pasta_.path()).filePath(nome);
        QFile f(caminho);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Every line, the last included, ends in CR LF. Latin-1 and Windows-1252 have the same
        // bytes for the letters used here. Opening for writing truncates, so a name can be reused
        // between cases.
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return caminho;
    }

    // "Importar Arquivo NOTFIS" clicked with the file picked; the messages shown after the dialog.
    // A window opened on the way that does not close by itself is closed.
    QStringList importa(Tfrmmov_nota_fiscal_compra& j, const QString& caminho) {
        // Takes out the messages left from before, so that the first one read after the click is
        // the file dialog's own.
        mensagens();
        // The answer has to be queued before the click, as the dialog takes it while the click is
        // being handled.
        messages().files.push_back(caminho);
        Driver d(&j);
        auto* rotulo = d.controle<QLabel>(QStringLiteral("lblimportar_notfis"));
        // The click returns only when the import has finished, with the windows it opened
        // collected for tests that expect none.
        janelas_ = comJanelas([rotulo] { QTest::mouseClick(rotulo, Qt::LeftButton); });
        QStringList m = mensagens();
        EXPECT_EQ(m.value(0), QStringLiteral("Arquivo: TXT files|*.txt"));
        // The dialog's line is checked once here and dropped, so the tests compare only what the
        // import itself said.
        m.removeFirst();
        return m;
    }

    // One string per stored invoice with its columns joined by "|", in the order of the entry
    // number, so the expected lists must follow that order too.
    QStringList notas(const QString& colunas) {
        return linhas(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM MOV_NOTA_FISCAL_COMPRA ORDER BY NUMERO"));
    }
    // Gives 0 when nobody has this number: no row makes value(0) an empty string, and toInt turns
    // that into 0.
    int pessoaDe(const QString& cnpj_formatado) {
        return linhas(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE CNPJ_CPF = '%1'").arg(cnpj_formatado))
            .value(0)
            .toInt();
    }

    // Removed with its files when the test object is destroyed.
    QTemporaryDir pasta_;
    QStringList janelas_;  // the windows the last import opened
};

// The cases share one database and depend on their order: invoices are deleted between them,
// persons are not. The first registers the shipper and the second the new recipient, hence
// cadastros of 1 and 1. The last case has the same shipper but expects 0, because it is found by
// then.
TEST_F(ImportacaoNotfisTest, SavesOneInvoicePerRecordWithItsOwnSenderAndRecipientAndRefusesOneWithout) {
    struct Caso {
        const char* nome;
        QStringList linhas;
        QStringList mensagens;
        QStringList notas;  // NUMERO_NOTA_FISCAL|FORNECEDOR is the new sender|DESTINATARIO
        int cadastros;      // persons registered from the file
    };
    const QString semProprios = QStringLiteral(
        "Linha %1 (registro 313): a Nota Fiscal não tem o Remetente (registro 311) nem o "
        "Destinatário (registro 312) informado depois da Nota Fiscal anterior");
    const std::vector<Caso> casos = {
        {"311 312 313 313",
         {r311(), r312(), r313(), r313(numero("00001235"))},
         {parcial({semProprios.arg(4)}), QStringLiteral("Atenção: 1 notas fiscais importadas com sucesso!")},
         {QStringLiteral("1234|sim|20")},
         1},
        {"two whole groups, blank lines and other records between",
         {QStringLiteral("000EMBARCADOR"), r311(), QString(), r312(), r313(), QStringLiteral("314 OUTRO REGISTRO"),
          r311(), r312(kCnpjNovo, QStringLiteral("Rua B"), QString::number(kCampinas), QStringLiteral("loja nova")),
          r313(numero("00001235"))},
         {QStringLiteral("Atenção: 2 notas fiscais importadas com sucesso!")},
         {QStringLiteral("1234|sim|20"), QStringLiteral("1235|sim|novo")},
         1},
        {"no invoice record",
         {r311(), r312()},
         {QStringLiteral("Atenção: Nenhuma nota fiscal foi importada... Verifique!!!")},
         {},
         0},
        {"invoice before its persons",
         {r313(), r311(), r312()},
         {recusado({semProprios.arg(1)})},
         {},
         0},
        {"a sender but no recipient of its own",
         {r311(), r312(), r313(), r311(), r313(numero("00001235"))},
         {parcial({QStringLiteral("Linha 5 (registro 313): a Nota Fiscal não tem o Destinatário "
                                  "(registro 312) informado depois da Nota Fiscal anterior")}),
          QStringLiteral("Atenção: 1 notas fiscais importadas com sucesso!")},
         {QStringLiteral("1234|sim|20")},
         0},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        auto j = abre();
        // Counted before each import, since persons from earlier cases remain; only the difference
        // is compared.
        const int pessoas = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0).toInt();
        const QString caminho = arquivo(QStringLiteral("caso%1.txt").arg(++n), c.linhas);
        EXPECT_EQ(importa(*j, caminho), comArquivo(c.mensagens, caminho));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0).toInt(), pessoas + c.cadastros);
        // Looked up after the import, as the registration numbers don't exist before it. Until the
        // second case registers the new recipient, novo is 0, which does no harm because no row
        // before that names it.
        const int remetente = pessoaDe(QStringLiteral("11.222.333/0001-81"));
        const int novo = pessoaDe(QStringLiteral("22.333.444/0001-81"));
        QStringList esperadas;
        // Copies each row, because replace changes the string in place. With a sender registered
        // as 31, "1234|sim|20" becomes "1234|31|20".
        for (QString s : c.notas) {
            esperadas << s.replace(QStringLiteral("sim"), QString::number(remetente))
                             .replace(QStringLiteral("novo"), QString::number(novo));
        }
        EXPECT_EQ(notas(QStringLiteral("NUMERO_NOTA_FISCAL, FORNECEDOR, DESTINATARIO")), esperadas);
        // The window is left on a new, empty invoice.
        EXPECT_EQ(j->modo_inclusao(), 1);
        EXPECT_TRUE(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO_NOTA_FISCAL").isNull());
    }
    // The shipper was registered once, from the file, as a supplier; then found by its CNPJ.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, TIPO_FORNECEDOR, IE_RG, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, "
                                    "CIDADE, ENQUADRAMENTO_TRIBUTARIO FROM CAD_PESSOA WHERE CNPJ_CPF = '11.222.333/0001-81'")),
              QStringList{QStringLiteral("EMBARCADORA SUL LTDA|2|110042490114|RUA DAS FLORES|S/N|CENTRO|13.010-000|%1|"
                                         "Simples Nacional")
                              .arg(kCampinas)});
}

TEST_F(ImportacaoNotfisTest, FillsTheHeaderFromTheRecordsPositions) {
    // The company and the sender are both in SP, so the internal code 1.102.01 is expected on the
    // invoice. The external one is set to another value so that a wrong choice would show.
    empresa("ESTADO = 'SP', CFOP_COMPRA_INTERNA = '1.102.01', CFOP_COMPRA_EXTERNA = '2.102.01'");
    auto j = abre();
    EXPECT_EQ(importa(*j, arquivo(QStringLiteral("nota.txt"), {r311(), r312(), r313()})),
              QStringList{QStringLiteral("Atenção: 1 notas fiscais importadas com sucesso!")});
    const int remetente = pessoaDe(QStringLiteral("11.222.333/0001-81"));
    // Series "001" is 1; weight in both weights, the total in both totals; n,2 numbers.
    EXPECT_EQ(notas(QStringLiteral("TIPO_NOTA_FISCAL, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EMISSAO, MODELO_DOCUMENTO_FISCAL, "
                                   "IDENTIFICACAO_ARQUIVO_XML, QUANTIDADE, TOTAL_PRODUTO, TOTAL_NOTA, PESO_LIQUIDO, "
                                   "PESO_BRUTO, CUBAGEM, VALOR_ICMS, STATUS, NATUREZA_OPERACAO")),
              QStringList{QStringLiteral("Compra|1234|1|2019-03-15|55|3519 0311 2223 3300 0181 5500 1000 0012 3410 "
                                         "0001 2345|3|123.45|123.45|12.5|12.5|1.5|12.34|Lançada|1.102.01")});
    // The receipt date is the day of the import, not the issue date 2019-03-15 from the record.
    EXPECT_EQ(notas(QStringLiteral("RECEBIMENTO")), QStringList{QDate::currentDate().toString(Qt::ISODate)});
    // Joining the five flags checks them at once. A null among them would make the whole result
    // null, so "11111" also proves that each is filled.
    EXPECT_EQ(notas(QStringLiteral("RATEAR_VALOR_DESCONTO || RATEAR_VALOR_FRETE || RATEAR_VALOR_DESPESA || "
                                   "RATEAR_VALOR_IPI || RATEAR_VALOR_SUBSTITUICAO")),
              QStringList{QStringLiteral("11111")});
    // The recipient's address, district, phone and city from the record: the number after the
    // comma as it stands, its leading blank included.
    EXPECT_EQ(notas(QStringLiteral("FORNECEDOR, DESTINATARIO, ENDERECO_DESTINATARIO, '[' || NUMERO_ENDERECO_DESTINATARIO || ']', "
                                   "BAIRRO_DESTINATARIO, FONE_01_DESTINATARIO, CIDADE_DESTINATARIO")),
              QStringList{QStringLiteral("%1|20|AV BRASIL|[ 1500]|CENTRO|(19)3232-4545|%2").arg(remetente).arg(kCampinas)});
    // Shown again, the entry has its sender's and recipient's names and cities.
    j->nota().abre(linhas(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_COMPRA")).value(0).toInt());
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
    // Read through the window's data set after reopening the entry, not from the table as above.
    EXPECT_EQ(c.fieldByName("NOME_FORNECEDOR").asString(), QStringLiteral("EMBARCADORA SUL LTDA"));
    EXPECT_EQ(c.fieldByName("ESTADO_DESTINATARIO").asString(), QStringLiteral("SP"));
    EXPECT_EQ(c.fieldByName("NOME_DESTINATARIO").asString(), QStringLiteral("DISTRIBUIDORA NORTE"));
}

// Checks how the number and the address are taken apart. In a 14-digit field, 00052998224725 is
// 000 followed by the 11 digits of a CPF, stored as 529.982.247-25. The address is split at the
// comma: "Rua Sete, 77 fundos" gives "RUA SETE" and " 77 FUNDOS", and without a comma the number
// is "S/N". The brackets in the query make the leading blank visible. The person's phone has a
// blank after the area code, the invoice's has not.
TEST_F(ImportacaoNotfisTest, ReadsPersonsAsTheFileGivesThem) {
    struct Caso {
        const char* nome;
        QStringList linhas;
        QString cnpj;      // the registered person's number
        QString pessoa;    // NOME|TIPO_FORNECEDOR|ENDERECO|[NUMERO_ENDERECO]|BAIRRO|FONE_01|CIDADE
        QString nota;      // ENDERECO_DESTINATARIO|[NUMERO_ENDERECO_DESTINATARIO]
    };
    const QString campinas = QString::number(kCampinas);
    const std::vector<Caso> casos = {
        {"a CPF in the recipient's CNPJ field beginning with 000",
         {r311(), r312(QStringLiteral("00052998224725"), QStringLiteral("Rua A"), campinas, QStringLiteral("jose da silva")),
          r313()},
         QStringLiteral("529.982.247-25"),
         QStringLiteral("JOSE DA SILVA|2|RUA A|[S/N]|CENTRO|(19) 3232-4545|") + campinas,
         QStringLiteral("RUA A|[S/N]")},
        {"a CPF in the shipper's CNPJ field, its number after the comma",
         {r311(QStringLiteral("00012345678909"), QStringLiteral("Rua Sete, 77 fundos"), QStringLiteral("maria souza")),
          r312(), r313()},
         QStringLiteral("123.456.789-09"),
         QStringLiteral("MARIA SOUZA|2|RUA SETE|[ 77 FUNDOS]|CENTRO||") + campinas,
         QStringLiteral("AV BRASIL|[ 1500]")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        auto j = abre();
        EXPECT_EQ(importa(*j, arquivo(QStringLiteral("pessoa.txt"), c.linhas)),
                  QStringList{QStringLiteral("Atenção: 1 notas fiscais importadas com sucesso!")});
        // The shipper's record has no phone, so COALESCE turns a null into an empty column, the
        // "||" in the second case.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, TIPO_FORNECEDOR, ENDERECO, '[' || NUMERO_ENDERECO || ']', BAIRRO, "
                                        "COALESCE(FONE_01, ''), CIDADE FROM CAD_PESSOA WHERE CNPJ_CPF = '%1'")
                             .arg(c.cnpj)),
                  QStringList{c.pessoa});
        EXPECT_EQ(notas(QStringLiteral("ENDERECO_DESTINATARIO, '[' || NUMERO_ENDERECO_DESTINATARIO || ']'")),
                  QStringList{c.nota});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("1")});
        // Ties the person to the invoice on either side, since the CPF belongs to the recipient in
        // the first case and to the sender in the second.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA N JOIN CAD_PESSOA P ON "
                                        "P.CNPJ_CPF = '%1' AND P.CADASTRO IN (N.FORNECEDOR, N.DESTINATARIO)")
                             .arg(c.cnpj)),
                  QStringList{QStringLiteral("1")});
    }
}

// Failing lines are told once, in one list, before anything is written; the good invoices then go
// in, and a file without one is refused whole.
TEST_F(ImportacaoNotfisTest, BrokenFilesNameTheLineAndKeepTheRest) {
    struct Caso {
        const char* nome;
        QStringList linhas;
        QStringList mensagens;
        QStringList notas;  // NUMERO_NOTA_FISCAL|EMISSAO|TOTAL_NOTA
    };
    // The date expected when the issue date can't be read.
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Builds the message for a field that is not numeric. The first arg fills the line number, the
    // second the other four at once. The field names go through UTF-8 because of letters such as
    // "º" and "ó".
    const auto recusada = [](int linha, const char* registro, const char* campo, const char* posicoes,
                             const char* texto) {
        return QStringLiteral("Linha %1 (registro %2): o campo \"%3\" (posições %4) não é numérico: \"%5\"")
            .arg(linha)
            .arg(QString::fromLatin1(registro), QString::fromUtf8(campo), QString::fromUtf8(posicoes),
                 QString::fromLatin1(texto));
    };
    Nota313 dataRuim = numero("00000001");
    // February 31st: all digits, but no date. This is the one broken field here that doesn't
    // refuse the invoice; it is saved with today's date.
    dataRuim.emissao = QStringLiteral("31022019");
    Nota313 numeroRuim = numero("0000A002");
    Nota313 serieRuim = numero("00000003");
    // The blank fills the three columns of the series and appears within the quotes of the
    // message, as the text is quoted untrimmed.
    serieRuim.serie = QStringLiteral("1B ");
    Nota313 totalRuim = numero("00000004");
    totalRuim.total = QStringLiteral("0000000000123,4");
    Nota313 pesoRuim = numero("00000005");
    pesoRuim.peso = QStringLiteral("00012KG");
    // Eight blanks: an empty number counts as not numeric and is refused, not read as 0.
    Nota313 semNumero = numero("        ");
    // The last case shows one fault causing two failures. The 312 with a letter O in the city code
    // is left out, so the 313 after it has no recipient and is named as well.
    const std::vector<Caso> casos = {
        {"an issue date that is no date", {r311(), r312(), r313(dataRuim)},
         {QStringLiteral("Atenção: 1 notas fiscais importadas com sucesso!")},
         {QStringLiteral("1|") + hoje + QStringLiteral("|123.45")}},
        {"letters in the invoice number, then a good invoice",
         {r311(), r312(), r313(numeroRuim), r311(), r312(), r313(numero("00000006"))},
         {parcial({recusada(3, "313", "Nº da Nota Fiscal", "33 a 40", "0000A002")}),
          QStringLiteral("Atenção: 1 notas fiscais importadas com sucesso!")},
         {QStringLiteral("6|2019-03-15|123.45")}},
        {"letters in the series", {r311(), r312(), r313(serieRuim)},
         {recusado({recusada(3, "313", "Série da Nota Fiscal", "30 a 32", "1B ")})},
         {}},
        {"a comma in the total", {r311(), r312(), r313(totalRuim)},
         {recusado({recusada(3, "313", "Valor Total da Nota Fiscal", "86 a 100", "0000000000123,4")})},
         {}},
        {"letters in the weight", {r311(), r312(), r313(pesoRuim)},
         {recusado({recusada(3, "313", "Peso", "101 a 107", "00012KG")})},
         {}},
        {"a blank invoice number", {r311(), r312(), r313(semNumero)},
         {recusado({recusada(3, "313", "Nº da Nota Fiscal", "33 a 40", "        ")})},
         {}},
        {"letters in the recipient's city code: its invoice lacks the recipient",
         {r311(), r312(kCnpjFornecedor, QStringLiteral("Av Brasil, 1500"), QStringLiteral("35O9502")), r313()},
         {recusado({recusada(2, "312", "Código do Município", "177 a 183", "35O9502"),
                    QStringLiteral("Linha 3 (registro 313): a Nota Fiscal não tem o Destinatário (registro 312) "
                                   "informado depois da Nota Fiscal anterior")})},
         {}},
    };
    // The shippers' broken files, side by side in one folder.
    QStringList arquivos;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        arquivos << arquivo(QStringLiteral("quebrado_%1.txt").arg(i + 1), casos[i].linhas);
    }
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        auto j = abre();
        EXPECT_EQ(importa(*j, arquivos.at(static_cast<int>(i))), comArquivo(c.mensagens, arquivos.at(static_cast<int>(i))));
        EXPECT_EQ(notas(QStringLiteral("NUMERO_NOTA_FISCAL, EMISSAO, TOTAL_NOTA")), c.notas);
        EXPECT_EQ(j->modo_inclusao(), 1);
    }
}

// A file of nothing but broken records is refused with one message, whatever its length: no
// window opened, no person registered, no invoice saved.
TEST_F(ImportacaoNotfisTest, AFileOfBrokenRecordsIsRefusedOnceWithNothingWritten) {
    // Taken before both imports and compared after them, so a person registered by either would
    // show.
    const int pessoas = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0).toInt();
    auto j = abre();
    // Two million lines of 5 bytes make 10,000,000 bytes, still below the 32 MB limit, so the file
    // is refused for its records and not for its size.
    for (const int n : {10000, 2000000}) {
        SCOPED_TRACE(n);
        const QString caminho = QDir(pasta_.path()).filePath(QStringLiteral("so_313_%1.txt").arg(n));
        {
            // The inner block closes the file, which writes out what is buffered before the import
            // reads it.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray linha("313\r\n");
            f.write(linha.repeated(n));
        }
        const QStringList m = importa(*j, caminho);
        // ASSERT, because the checks below read m[0].
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: O Arquivo NOTFIS ") + caminho +
                                    QStringLiteral(" não foi importado: nenhuma Nota Fiscal do arquivo segue o leiaute "
                                                   "NOTFIS (%1 linhas com erro).\r\n\nLinha 1 (registro 313): a Nota "
                                                   "Fiscal não tem o Remetente (registro 311) nem o Destinatário")
                                        .arg(n)))
            << m[0].toStdString();
        // Ten failures are listed and the rest only counted: with 10000 lines the message ends in
        // "... e mais 9990 linhas".
        EXPECT_TRUE(m[0].contains(QStringLiteral(";\r\nLinha 10 (registro 313)"))) << m[0].toStdString();
        EXPECT_FALSE(m[0].contains(QStringLiteral("Linha 11 "))) << m[0].toStdString();
        EXPECT_TRUE(m[0].endsWith(QStringLiteral("\r\n... e mais %1 linhas.\r\n\nVerifique...").arg(n - 10)))
            << m[0].toStdString();
        EXPECT_EQ(janelas_, QStringList());
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0).toInt(), pessoas);
    EXPECT_EQ(j->modo_inclusao(), 1);
}

// The persons of an invoice that fails are not registered: the failing group is left out whole
// while the good one goes in, after the one list.
TEST_F(ImportacaoNotfisTest, AFailingInvoiceTakesItsPersonsOutWithIt) {
    Nota313 serieRuim = numero("00000001");
    serieRuim.serie = QStringLiteral("XX ");
    // The first group has an unregistered sender and a bad series. The second uses supplier 20 on
    // both sides, so a person added by this import could only come from the failing group.
    const QStringList linhasArquivo = {r311(kCnpjNovo), r312(), r313(serieRuim), r311(kCnpjFornecedor), r312(),
                                       r313(numero("00000002"))};
    auto j = abre();
    const QString caminho = arquivo(QStringLiteral("misto.txt"), linhasArquivo);
    EXPECT_EQ(importa(*j, caminho),
              comArquivo({parcial({QStringLiteral("Linha 3 (registro 313): o campo \"Série da Nota Fiscal\" (posições "
                                                  "30 a 32) não é numérico: \"XX \"")}),
                          QStringLiteral("Atenção: 1 notas fiscais importadas com sucesso!")},
                         caminho));
    // 0 means the sender of the failing group was not registered.
    EXPECT_EQ(pessoaDe(QStringLiteral("22.333.444/0001-81")), 0);
    EXPECT_EQ(notas(QStringLiteral("NUMERO_NOTA_FISCAL, FORNECEDOR")), QStringList{QStringLiteral("2|20")});
}

// A binary chosen by mistake, or a file past any shipper's size, is refused before an invoice is
// read, naming the line of the control character or the size.
TEST_F(ImportacaoNotfisTest, AControlCharacterOrAnOversizedFileIsRefusedUnread) {
    QString binario = arquivo(QStringLiteral("binario.txt"), {r311(), r312(), r313()});
    {
        QFile f(binario);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Each line takes 302 bytes with its CR LF, so the file has 906 and this is byte 886,
        // inside the third line, which begins at 604. Opening with ReadWrite keeps the content.
        f.seek(f.size() - 20);
        f.write(QByteArray(1, '\0'));
    }
    auto j = abre();
    const QStringList m = importa(*j, binario);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: O Arquivo NOTFIS ") + binario + QStringLiteral(" não foi importado: ")))
        << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("linha 3"))) << m[0].toStdString();
    const QString grande = arquivo(QStringLiteral("grande.txt"), {r311(), r312(), r313()});
    // The file grows with zero bytes, which are control characters too, yet the message expected
    // is the one about the size.
    ASSERT_TRUE(QFile::resize(grande, 40 * 1024 * 1024));
    const QStringList g = importa(*j, grande);
    ASSERT_EQ(g.size(), 1);
    EXPECT_TRUE(g[0].contains(QStringLiteral("arquivo com 40 MB, acima do limite de 32 MB"))) << g[0].toStdString();
    // One byte over: the sizes differ in the message.
    ASSERT_TRUE(QFile::resize(grande, 32 * 1024 * 1024 + 1));
    const QStringList u = importa(*j, grande);
    ASSERT_EQ(u.size(), 1);
    EXPECT_TRUE(u[0].contains(QStringLiteral("arquivo com 33.554.433 bytes, acima do limite de 33.554.432 bytes (32 MB)")))
        << u[0].toStdString();
    // Covers all three refused imports, which ran in the same window.
    EXPECT_EQ(notas(QStringLiteral("NUMERO")), QStringList());
}

TEST_F(ImportacaoNotfisTest, ADuplicateInvoiceStopsTheImportOnTheStoredOne) {
    // Entry 7 holds invoice 1234 of series 1, the same that r313() gives from "00001234" and
    // "001".
    guardaNota(7, 1234, "1", "Lançada");
    auto j = abre();
    // The second group is good, yet invoice 9999 is not saved: a duplicate ends the whole import,
    // unlike a broken line. The file calls the sender "embarcadora sul ltda", but the message
    // shows the name registered under that CNPJ.
    const QStringList m = importa(*j, arquivo(QStringLiteral("repetida.txt"),
                                              {r311(kCnpjFornecedor), r312(), r313(), r311(), r312(), r313(numero("00009999"))}));
    EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: A Referida Nota Fiscal já se encontra Lançada no Sistema. "
                                            "Verifique...\rNº Nota Fiscal      ==>  1234\rSérie Nota Fiscal  ==>  1\r"
                                            "Remetente          ==>  DISTRIBUIDORA NORTE")});
    // The window leaves the new entry and shows the stored invoice instead.
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO").asInteger(), 7);
    EXPECT_EQ(notas(QStringLiteral("NUMERO")), QStringList{QStringLiteral("7")});
}

TEST_F(ImportacaoNotfisTest, ASenderTheRegistrationRefusesStopsTheImport) {
    // Without the right to save persons the registration cannot register the shipper.
    direitos(QStringLiteral("frmcad_pessoa"), true, false, false);
    auto j = abre();
    const QStringList m = importa(*j, arquivo(QStringLiteral("sem_direito.txt"), {r311(), r312(), r313()}));
    // Only the last message is compared; others may come before it. With an empty list value gives
    // an empty string, so the check fails instead of reading outside the list.
    EXPECT_EQ(m.value(m.size() - 1),
              QStringLiteral("Atenção: O sistema detectou que o Remetente EMBARCADORA SUL LTDA\r\n\nNão foi cadastrado no "
                             "sistema. A importação será abortada."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(j->modo_inclusao(), 1);
}

TEST_F(ImportacaoNotfisTest, NothingHappensWhenNoFileIsPicked) {
    auto j = abre();
    mensagens();
    Driver d(j.get());
    // Clicked directly and not through importa, which would queue a file. With none queued, the
    // dialog's line is the only message, without even the one about no invoice imported.
    QTest::mouseClick(d.controle<QLabel>(QStringLiteral("lblimportar_notfis")), Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Arquivo: TXT files|*.txt")});
}

}  // namespace importacao_notfis
}  // namespace zx::test
