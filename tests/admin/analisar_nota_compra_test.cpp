// "Analisar Notas Fiscais de Compra": the filters' checks and the supplier field, then the
// repair of supplier invoices entered without payables from their stored XML (signed by the
// system's own writer): one title per duplicate with the XML's dates and values, items checked,
// the invoice "Lançada"; a missing file and a refused title each leave their invoice whole and
// listed. After every scenario each title's balance is its value less its payments.

#include "admin/admin_teste.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/empresa_fiscal.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/documentos_forjados.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>
#include <string>

namespace zx::test {
namespace analisar_nota_compra_teste {

// Drives the purchase-invoice repair window against a real database and real files on disk. The
// fixture stores four pending invoices, writes signed XML for three of them, installs a trigger
// that rejects one particular title, and opens the window with the clock fixed. The tests then
// type, click and press keys through a Driver, script the answer to the confirmation, and compare
// the messages, the grid and the tables with what is expected. Messages accumulate until
// mensagens() takes them, so a test empties that list before a step whose messages it counts.
const QString kTela = QStringLiteral("frmanalisar_nota_compra");
// The day the fixed clock reports. It shows up as EMISSAO of the generated titles and RECEBIMENTO
// of a repaired invoice, and it differs from the invoices' own date, 2024-03-15, so the two cannot
// be confused in the expected rows.
const QDate kHoje(2024, 3, 20);

struct Duplicata {
    int ano, mes, dia;
    double valor;
};
// Adds up to 600.63, the TOTAL_NOTA stored with the invoices. The three dates and values all
// differ, so a title built from the wrong duplicate shows. The first value is also searched for as
// the text "<vDup>100.10</vDup>" when a file is altered, so changing it here means changing it
// there.
const Duplicata kDuplicatas[] = {{2024, 4, 19, 100.10}, {2024, 5, 19, 200.20}, {2024, 6, 18, 300.33}};

// Invoice 1 has its file; 2 has none; 3's third title is refused; 4 has no items.
struct Nota {
    // The key of the invoice row in MOV_NOTA_FISCAL_COMPRA. Titles do not use it:
    // MOV_CONTAS_PAGAR.NUMERO holds numero_nota, so invoice 1 is looked up there as 1001.
    int numero;
    int numero_nota;
    bool arquivo;
    // Without items the invoice stays out of the window's list, although it is pending, dated in
    // March and has its file.
    bool itens;
};
const Nota kNotas[] = {{1, 1001, true, true}, {2, 1002, false, true}, {3, 1003, true, true}, {4, 1004, true, false}};

class AnalisarNotaCompraTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        pausa_final_barra_progresso = 0;
        relogio_ = relogio;
        // Fixed before the window opens, so the dates a repair writes are the same on whatever day
        // the tests run.
        relogio = [] { return QDateTime(kHoje, QTime(9, 0)); };
        emitente_nfe_fornecedor([this](const std::string& s) { executa(s); }, "2");
        // Person 41 exists but its TIPO_FORNECEDOR makes the window refuse it as a supplier, which
        // is a different case from a code that is not found.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (41, 'CLIENTE SO', '1')");
        executa("UPDATE CAD_EMPRESA SET PLANO_CONTAS_IMP_NOTA_COMPRA = NULL, CENTRO_CUSTO_IMP_NOTA_COMPRA = NULL, "
                "INSTRUCAO_IMP_NOTA_COMPRA = NULL WHERE CADASTRO = 1");
        // Comes after the UPDATE so that the shared company dataset shows the three NULLs just
        // written instead of the values it held before.
        dm->qryempresa.refresh();
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO) VALUES (1, '1102')");
        for (const Nota& n : kNotas) {
            const std::string xml = nfe_fornecedor_autorizada(1, [&n](fiscal::TNFe& nfe) {
                nfe.ide.nNF = n.numero_nota;
                // Number and code both take part in an NF-e access key. 1001 gives 20001001 and
                // 1002 gives 20001002, so the invoices get different keys and therefore different
                // stored files.
                nfe.ide.cNF = 20000000 + n.numero_nota;
                for (const Duplicata& d : kDuplicatas) {
                    fiscal::TDupCollectionItem& dup = nfe.cobr.dup.Adiciona();
                    // Count() is read after Adiciona(), so the first duplicate is numbered "001"
                    // and the last "003".
                    dup.nDup = "00" + std::to_string(nfe.cobr.dup.Count());
                    dup.dVenc = fiscal::CodificaData(d.ano, d.mes, d.dia);
                    dup.vDup = fiscal::Currency(d.valor);
                }
            });
            // Returns the key of the document generated last, so it has to be read before the next
            // turn of the loop generates another.
            const QString chave = chave_ultima_nfe_fornecedor();
            // All four rows start as Pendente, from supplier 40, on the same March day. The row
            // keeps the key in its formatted form, while the file path below is built from the
            // unformatted one.
            executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
                                   "SERIE_NOTA_FISCAL, MODELO_DOCUMENTO_FISCAL, EMISSAO, FORNECEDOR, STATUS, "
                                   "TIPO_NOTA_FISCAL, IDENTIFICACAO_ARQUIVO_XML, TOTAL_NOTA) VALUES (1, %1, %2, '1', '55', "
                                   "'2024-03-15', 40, 'Pendente', 'Compra', '%3', 600.63)")
                        .arg(n.numero)
                        .arg(n.numero_nota)
                        .arg(formata_chave_acesso(chave))
                        .toStdString());
            if (n.itens) {
                for (int seq = 1; seq <= 2; ++seq) {
                    // ITEM_CONFERIDO starts at '1'; a successful repair turns it into '2', so a
                    // '1' left behind shows an untouched invoice.
                    executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, "
                                           "NATUREZA_OPERACAO, ITEM_CONFERIDO) VALUES (1, %1, %2, '1102', '1')")
                                .arg(n.numero)
                                .arg(seq)
                                .toStdString());
                }
            }
            if (n.arquivo) {
                // The window reports this same path when it refuses a file, so the test has to
                // write exactly here for the repair to find the document.
                const QString caminho = monta_caminho_xml_compra(chave, QStringLiteral("40"));
                QDir().mkpath(QFileInfo(caminho).path());
                grava_nfe_fornecedor(QFileInfo(caminho).path(), xml, QFileInfo(caminho).fileName());
                // Keeps path and text so that a test can overwrite the file and later put the
                // exact original back.
                guardados_[n.numero_nota] = {caminho, xml};
            }
        }
        executa("CREATE EXCEPTION ZX_TESTE_TITULO 'titulo recusado'");
        // Refuses the last of the three titles on purpose: by then parcels 1 and 2 of 1003 have
        // been accepted, so finding none of them afterwards proves that the whole invoice was
        // undone. The exception it raises has to exist before the trigger can name it.
        executa("CREATE TRIGGER ZX_TESTE_TERCEIRO_TITULO FOR MOV_CONTAS_PAGAR BEFORE INSERT AS BEGIN "
                "IF (NEW.NUMERO = 1003 AND NEW.PARCELA = 3) THEN EXCEPTION ZX_TESTE_TITULO; END");
        janela_ = abreTelaAdmin(kTela);
        ASSERT_NE(janela_, nullptr);
        janela_->show();
        // Drops whatever opening the window may have shown, so that a test starts with an empty
        // message list.
        mensagens();
    }
    void TearDown() override {
        // The window goes first, while the fixed clock and the base fixture it was opened under
        // are still in place.
        janela_.reset();
        relogio = relogio_;
        AdminTest::TearDown();
    }

    // Every title's balance is its value less what its payment rows paid.
    void confereSaldos() {
        // Selects the titles that break the rule, so a failure prints their number and parcel.
        // COALESCE matters for a title without payments: SUM gives NULL there, the comparison
        // would be neither true nor false, and a wrong balance would go unseen. The 0.001
        // tolerance is well under a cent.
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT T.NUMERO, T.PARCELA FROM MOV_CONTAS_PAGAR T WHERE ABS(T.SALDO - (T.VALOR - "
                      "COALESCE((SELECT SUM(P.VALOR_PAGO) FROM MOV_IT_CONTAS_PAGAR P WHERE P.EMPRESA = T.EMPRESA "
                      "AND P.DOCUMENTO = T.DOCUMENTO AND P.FORNECEDOR = T.FORNECEDOR AND P.NUMERO = T.NUMERO AND "
                      "P.SERIE = T.SERIE AND P.PARCELA = T.PARCELA), 0))) > 0.001")),
                  QStringList());
    }

    // The invoice numbers in grid order. Sections count from zero, so section 1 is the second
    // column of a row joined by '|'.
    QStringList listadas() {
        QStringList r;
        for (const QString& l : linhasDaGrade(janela_.get(), QStringLiteral("dbconsulta"))) {
            r << l.section(u'|', 1, 1);
        }
        return r;
    }

    // The range covers the 15 March date of all four invoices, so one missing from the list
    // afterwards was left out for another reason than its date.
    void filtraMarco(Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_data_emissao"));
        d.digita(QStringLiteral("edtdata_inicial_emissao"), QStringLiteral("01/03/2024"));
        d.digita(QStringLiteral("edtdata_final_emissao"), QStringLiteral("31/03/2024"));
        d.clica(QStringLiteral("btnfiltrar"));
    }

    std::unique_ptr<QDialog> janela_;
    std::function<QDateTime()> relogio_;
    struct Guardado {
        QString caminho;
        std::string xml;
    };
    std::map<int, Guardado> guardados_;  // each stored file, by invoice number
};

TEST_F(AnalisarNotaCompraTest, OsFiltrosRecusamDatasEPessoasQueNaoServem) {
    Driver d(janela_.get());
    // The date fields stay hidden until their checkbox is ticked.
    EXPECT_FALSE(d.visivel(QStringLiteral("edtdata_inicial_emissao")));
    d.clica(QStringLiteral("cbfiltrar_data_emissao"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Data Inicial da Emissão não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial_emissao"));
    d.digita(QStringLiteral("edtdata_inicial_emissao"), QStringLiteral("01/03/2024"));
    // Complete but impossible: February 2024 ends on the 29th. This checks that the date must
    // exist, where the previous step covered an empty field.
    d.digita(QStringLiteral("edtdata_final_emissao"), QStringLiteral("31/02/2024"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Data Final da Emissão não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_final_emissao"));

    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("41"));
    // Leaving the field is what triggers the supplier check; the filter button is not pressed. A
    // refused code is cleared together with the name.
    d.foca(QStringLiteral("edtdata_final_emissao"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: CLIENTE SO não está configurado como Fornecedor. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("40"));
    d.foca(QStringLiteral("edtdata_inicial_emissao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("CONFECCOES EXEMPLO"));
    // A typed text goes in as a parameter: quotes are only characters of a date that is none.
    d.digita(QStringLiteral("edtdata_final_emissao"), QStringLiteral("31/03/2024"));
    d.clica(QStringLiteral("btnfiltrar"));
    // Both filters are on here. 1004 satisfies the two of them and is still absent, because it has
    // no items.
    EXPECT_EQ(listadas(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
}

TEST_F(AnalisarNotaCompraTest, OFornecedorAbreConsultaECadastroPelasTeclas) {
    Driver d(janela_.get());
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtfornecedor"));
    // The letter is dropped as it is typed, leaving the digits 4 and 0.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("4x0"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("40"));
    confereTeclasAbremTelas(d, {{"edtfornecedor", Qt::Key_F3, "frmcad_pessoa"},
                                {"edtfornecedor", Qt::Key_F4, "frmcons_pessoa"}});
}

TEST_F(AnalisarNotaCompraTest, CadaDuplicataViraUmTituloENotaRecusadaNaoGuardaNada) {
    Driver d(janela_.get());
    filtraMarco(d);
    ASSERT_EQ(listadas(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
    mensagens();
    // One answer for the one question a run asks. It has to be set again before the next run.
    messages().answers = {true};
    d.clica(QStringLiteral("btncorrigir_vencimentos_status"));
    const QStringList m = mensagens();
    // Stops the test here if messages are missing, since front() and back() below need a list that
    // is not empty.
    ASSERT_GE(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_EQ(m.front(), QStringLiteral(
                             "Confirmação: Deseja realmente gerar as contas a pagar e alterar as notas fiscais para Lançada?"));
    EXPECT_TRUE(m.back().contains(QStringLiteral("Nota Fiscal 1003 Série 1"))) << m.back().toStdString();
    // The invoice without a file is not named in this closing report; what shows it is that it
    // remains Pendente and listed.
    EXPECT_FALSE(m.back().contains(QStringLiteral("1002")));

    // Amounts are compared as whole cents, 100.10 becoming 10010, which avoids depending on how
    // decimals are printed. The absence of any 1003 row is part of the check: its first two titles
    // must not survive the third's refusal.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, CAST(VALOR * 100 AS INTEGER), "
                                    "CAST(SALDO * 100 AS INTEGER), CAST(SALDO_LIQUIDO * 100 AS INTEGER), REFERENCIA, "
                                    "OBSERVACAO, NAO_GERA_FLUXO_FINANCEIRO, DOCUMENTO, FORNECEDOR "
                                    "FROM MOV_CONTAS_PAGAR ORDER BY NUMERO, PARCELA")),
              (QStringList{
                  QStringLiteral("1001|1|1|2024-03-20|2024-04-19|10010|10010|10010|NF 1001|40-CONFECCOES EXEMPLO|1|NF|40"),
                  QStringLiteral("1001|1|2|2024-03-20|2024-05-19|20020|20020|20020|NF 1001|40-CONFECCOES EXEMPLO|1|NF|40"),
                  QStringLiteral("1001|1|3|2024-03-20|2024-06-18|30033|30033|30033|NF 1001|40-CONFECCOES EXEMPLO|1|NF|40"),
              }));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, RECEBIMENTO FROM MOV_NOTA_FISCAL_COMPRA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|Lançada|2024-03-20"), QStringLiteral("2|Pendente|<null>"),
                           QStringLiteral("3|Pendente|<null>"), QStringLiteral("4|Pendente|<null>")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, ITEM_CONFERIDO FROM MOV_IT_NOTA_FISCAL_COMPRA ORDER BY NUMERO, SEQ")),
              (QStringList{QStringLiteral("1|1|2"), QStringLiteral("1|2|2"), QStringLiteral("2|1|1"),
                           QStringLiteral("2|2|1"), QStringLiteral("3|1|1"), QStringLiteral("3|2|1")}));
    // The list was filtered again: what is still to be done.
    EXPECT_EQ(listadas(), (QStringList{QStringLiteral("1002"), QStringLiteral("1003")}));
    confereSaldos();

    // A second run creates nothing more.
    messages().answers = {true};
    // 1002 and 1003 are tried again and fail again, while 1001 has left the list, so the count
    // stays at its three titles.
    d.clica(QStringLiteral("btncorrigir_vencimentos_status"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(listadas(), (QStringList{QStringLiteral("1002"), QStringLiteral("1003")}));
    confereSaldos();

    // Once the database takes it, the refused invoice goes through whole.
    executa("DROP TRIGGER ZX_TESTE_TERCEIRO_TITULO");
    mensagens();
    messages().answers = {true};
    // The same window and list are used, so the earlier refusal must not keep 1003 from being
    // retried.
    d.clica(QStringLiteral("btncorrigir_vencimentos_status"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA FROM MOV_CONTAS_PAGAR WHERE NUMERO = 1003 ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(listadas(), QStringList{QStringLiteral("1002")});
    confereSaldos();
}

// A stored file is checked as its import checked it before it makes titles: one altered after
// the import (a duplicate raised, the signature removed, signed again, another invoice's file)
// leaves its invoice Pendente with no title, named with why; the others are repaired.
TEST_F(AnalisarNotaCompraTest, UmArquivoGuardadoAlteradoOuForjadoNaoGeraTitulos) {
    // With the trigger gone, 1003 can be repaired, and a bad file is the one thing that can hold
    // 1001 back.
    executa("DROP TRIGGER ZX_TESTE_TERCEIRO_TITULO");
    const Guardado original = guardados_.at(1001);
    std::string semAssinatura = original.xml;
    const size_t inicio = semAssinatura.find("<Signature");
    // 12 is the length of "</Signature>", so the cut runs from the opening tag through the end of
    // the closing one.
    semAssinatura.erase(inicio, semAssinatura.find("</Signature>") + 12 - inicio);
    // The last text of a case is the reason expected inside the message's parentheses. Left empty,
    // as for the file of 1003, it means that just the beginning of the message is compared.
    std::vector<DocumentoForjado> casos = {
        {"a duplicate raised after the import",
         troca_no_texto(original.xml, "<vDup>100.10</vDup>", "<vDup>9100.10</vDup>"), "documento alterado"},
        {"the signature removed", semAssinatura, "sem assinatura"},
        {"another invoice's file", guardados_.at(1003).xml, ""},
    };
    for (DocumentoForjado& f :
         documentos_forjados(original.xml, "NFe", "infNFe", "<vDup>100.10</vDup>", "<vDup>9100.10</vDup>")) {
        casos.push_back(std::move(f));
    }
    for (const DocumentoForjado& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written over the path of 1001 itself, so the invoice row is unchanged and just the
        // document behind it differs.
        grava_nfe_fornecedor(QFileInfo(original.caminho).path(), c.xml, QFileInfo(original.caminho).fileName());
        Driver d(janela_.get());
        filtraMarco(d);
        // An altered file does not take the invoice off the list; it is discovered when the repair
        // runs.
        ASSERT_TRUE(listadas().contains(QStringLiteral("1001")));
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btncorrigir_vencimentos_status"));
        const QStringList m = mensagens();
        // The confirmation and the report. 1002 is still listed without its file, yet adds neither
        // a message nor a line to the report, which is why the exact comparison below can expect
        // 1001 alone.
        ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
        const QString inicio = QStringLiteral(
                                   "Atenção: As Notas Fiscais abaixo não foram corrigidas e continuam Pendentes:\n\n"
                                   "Nota Fiscal 1001 Série 1 - CONFECCOES EXEMPLO: ") +
                               QDir::toNativeSeparators(original.caminho) +
                               QStringLiteral(": a Assinatura Digital da NF-e não Confere (");
        EXPECT_TRUE(m[1].startsWith(inicio)) << m[1].toStdString();
        if (!c.motivo.empty()) {
            EXPECT_EQ(m[1], inicio + QString::fromStdString(c.motivo) + QStringLiteral(")"));
        }
        // Titles, status and items are all checked, because a refusal must leave the three
        // untouched. That also gives the next case the same starting point.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR WHERE NUMERO = 1001")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 1")),
                  QStringList{QStringLiteral("Pendente")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT ITEM_CONFERIDO FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE NUMERO = 1")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    }
    // The invoice whose file is sound was repaired on the first run.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(SUM(VALOR) * 100 AS INTEGER) FROM MOV_CONTAS_PAGAR WHERE NUMERO = 1003")),
              QStringList{QStringLiteral("60063")});
    // The stored file put back: the invoice goes through with the document's values.
    grava_nfe_fornecedor(QFileInfo(original.caminho).path(), original.xml, QFileInfo(original.caminho).fileName());
    Driver d(janela_.get());
    filtraMarco(d);
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btncorrigir_vencimentos_status"));
    // Just the confirmation: with 1001 accepted there is no report, even though 1002 remains
    // without a file.
    EXPECT_EQ(mensagens().size(), 1);
    // 10010 + 20020 + 30033 = 60063. Had the raised duplicate of 9100.10 been used, the sum would
    // be 960063.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(SUM(VALOR) * 100 AS INTEGER) FROM MOV_CONTAS_PAGAR WHERE NUMERO = 1001")),
              QStringList{QStringLiteral("60063")});
    confereSaldos();
}

// No filter has been applied, so the grid is empty although the database holds four pending
// invoices: the repair works from the list, not from the table. It stops before the confirmation,
// which is why no answer is scripted.
TEST_F(AnalisarNotaCompraTest, ListaVaziaNaoTemNadaAProcessar) {
    Driver d(janela_.get());
    d.clica(QStringLiteral("btncorrigir_vencimentos_status"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não há registros para serem processados!!!")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR")), QStringList{QStringLiteral("0")});
}

}  // namespace analisar_nota_compra_teste
}  // namespace zx::test
