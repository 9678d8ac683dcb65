/*
 * Runs the program's fiscal document windows against a local simulator of the web services and
 * supplies the steps the document tests share. SetUp starts the simulator, writes its address into
 * the program's service files and only then starts the base fixture; TearDown undoes this from the
 * other end. The registration helpers drive the windows as a user would and read the database back
 * to confirm what was stored. Their checks are non-fatal, so a test has to look at HasFailure()
 * before building on them. The free functions type into forms and grids, or read text and bar
 * codes out of a PDF through command-line tools.
 */
#include "estradas/estrada_documentos.h"

#include "common/arquivos_processos.h"
#include "support/processos_teste.h"
#include "support/schemas.h"
#include "transport/fixture_gera_cte.h"

#include <QApplication>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include <fstream>
#include <utility>
#include <vector>

namespace zx::test::estradas {

void EstradaDocumentosTest::SetUp() {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    // The simulator comes first because the service files written below need its address.
    sim_ = std::make_unique<net::teste::Simulador>(std::vector<std::string>{
        "--schemas-cte", pastaSchemas("cte-3.00a"), "--schemas-cte-dist", pastaSchemas("cte-3.00"),
        "--schemas-mdfe", pastaSchemas("mdfe-3.00"), "--confere-emissao"});
    // The program folder with its services files naming the simulator, the security settings
    // trusting it, and the certificates installed in the program's store.
    ambiente_ = std::make_unique<fiscal::teste_config::AmbienteFiscal>(net::teste::ServicosNFe(sim_->Url("/ws/")));
    std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
        << servicos_cte_teste(sim_->Url("/ws/"));
    std::ofstream((ambiente_->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
        << servicos_mdfe_teste(sim_->Url("/ws/"));
    ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"), QString::fromStdString(net::teste::Simulador::ArquivoCA()));
    // A machine with no PDF reader: what would open is noted.
    abridor_arquivo_desktop = [this](const QString& a) {
        abertos_ << a;
        return true;
    };
    // Runs last, so the base fixture starts with the service files, the trusted CA and the hook
    // already in place.
    EstradaTest::SetUp();
}

// The base goes down first, while the hook, the program folder and the simulator it may still use
// exist; the simulator, which the folder's files point to, goes last.
void EstradaDocumentosTest::TearDown() {
    EstradaTest::TearDown();
    abridor_arquivo_desktop = nullptr;
    ambiente_.reset();
    sim_.reset();
}

// Reads ambiente_, so it can be called only between SetUp and TearDown.
QString EstradaDocumentosTest::certificado() const {
    return QString::fromStdString(ambiente_->serie_empresa);
}

// Two windows follow each other: the lookup, where the company is selected, and its form. Messages
// are drained beforehand, so the final check sees only those of this save and expects none.
void EstradaDocumentosTest::documentosDaEmpresa(const QString& cnpj, const QString& ie) {
    vistas();
    menu("cad_empresa", {[](Driver& consulta) { consulta.clica(QStringLiteral("btnselecionar")); },
                         [&](Driver& e) {
                             if (e.habilitado(QStringLiteral("btnalterar"))) {
                                 e.clica(QStringLiteral("btnalterar"));
                             }
                             e.digita(QStringLiteral("edtcnpj_cpf"), cnpj);
                             e.digita(QStringLiteral("edtinscricao_estadual"), ie);
                             grava(e);
                         }});
    const QStringList m = vistas();
    EXPECT_TRUE(m.isEmpty()) << "company saved with: " << m.join(u'\n').toStdString();
}

// The invoice helpers name this nature as 5.102.00, so it must be registered before
// digitaVendaAVista. With duplicata the box is clicked too, and the table must then hold 2 in
// GERA_DUPLICATA.
void EstradaDocumentosTest::cadastraNaturezaVenda(bool duplicata) {
    cadastra("cad_natureza_operacao", [duplicata](Driver& d) {
        d.foca(QStringLiteral("edtcadastro"));
        d.tecla(Qt::Key_Home);
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("510200"));
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("VENDA DE MERCADORIA"));
        d.digita(QStringLiteral("cbtipo"), QStringLiteral("Saída"));
        d.digita(QStringLiteral("cbtipo_controle_estoque"), QStringLiteral("Saída"));
        d.digita(QStringLiteral("edtdescricao_nota_fiscal"), QStringLiteral("VENDA"));
        d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("041"));
        d.digita(QStringLiteral("edttributo_icms_consumidor"), QStringLiteral("041"));
        d.digita(QStringLiteral("edttributo_pis"), QStringLiteral("07"));
        d.digita(QStringLiteral("edttributo_cofins"), QStringLiteral("07"));
        if (duplicata) {
            d.clica(QStringLiteral("cbgera_duplicata"));
        }
    }, QStringLiteral("sale nature"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO, TRIBUTO_ICMS FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = 1 AND "
                                   "CADASTRO = '5.102.00'")),
              QStringLiteral("Saída|041"));
    if (duplicata) {
        EXPECT_EQ(valor(QStringLiteral("SELECT GERA_DUPLICATA FROM CAD_NATUREZA_OPERACAO WHERE CADASTRO = '5.102.00'")),
                  QStringLiteral("2"));
    }
}

// The NCM is registered first because the product form refers to it. The new code is found again
// by description, so each product in a test needs its own; the result is empty when no product was
// saved.
QString EstradaDocumentosTest::cadastraProduto(const QString& descricao, const QString& preco, const QString& ncm,
                                               const QString& nomeNcm) {
    cadastra("cad_classificacao_fiscal_produto", [&](Driver& d) {
        d.digita(QStringLiteral("edtcadastro"), ncm);
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtdescricao"), nomeNcm);
    }, QStringLiteral("NCM"));
    cadastra("cad_produto", [&](Driver& d) {
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("edtunidade"), QStringLiteral("UN"));
        d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtpreco_venda"), preco);
        abreAba(d, QStringLiteral("edttributo_icms"));
        d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("041"));
        d.digita(QStringLiteral("edtclassificacao_fiscal"), ncm);
    }, descricao);
    const QString codigo = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PRODUTO WHERE DESCRICAO = '%1'").arg(descricao));
    // The 0 before the code keeps the SQL valid when codigo is empty: code 7 gives 07, an empty
    // one gives 0, and the comparison fails with a readable result.
    EXPECT_EQ(valor(QStringLiteral("SELECT CLASSIFICACAO_FISCAL, TRIBUTO_ICMS FROM CAD_PRODUTO WHERE CADASTRO = 0%1").arg(codigo)),
              ncm + QStringLiteral("|041"));
    return codigo;
}

// Expects the settings window already open, as inside configura, and leaves the saving to the
// caller.
void EstradaDocumentosTest::ajustaNfe(Driver& c) {
    abreAba(c, QStringLiteral("cbutiliza_nfe"));
    c.clica(QStringLiteral("cbutiliza_nfe"));
    c.digita(QStringLiteral("edtcertificado_digital_nfe"), certificado());
    c.clica(QStringLiteral("rgopcao_impressao_nfe_0"));
    c.clica(QStringLiteral("rgambiente_nfe_1"));
    c.digita(QStringLiteral("edtregime_tributario_nota_venda"), QStringLiteral("3"));
}

// Fields are filled in the order given, each with its own tab brought forward first. Home puts the
// cursor at the start before typing, and Tab leaves the field so that the form takes the value.
void digitaCampos(Driver& d, const std::vector<std::pair<const char*, QString>>& campos) {
    for (const auto& [campo, texto] : campos) {
        abreAba(d, QLatin1String(campo));
        d.foca(QLatin1String(campo));
        d.tecla(Qt::Key_Home);
        d.digita(QLatin1String(campo), texto);
        d.tecla(Qt::Key_Tab);
    }
}

// linhas holds the grid's entries in typing order: code, then quantity, as in {produto, "2"}. The
// same code serves as client and seller. Nature 5.102.00, instruction 1, cost centre 1 and the
// revenue account must be registered already; the invoice is left unsaved.
void digitaVendaAVista(Driver& n, const QString& cliente, const QStringList& linhas) {
    n.digita(QStringLiteral("edtcliente"), cliente);
    n.digita(QStringLiteral("edtvendedor"), cliente);
    n.digita(QStringLiteral("edtnatureza_operacao_01"), QStringLiteral("5.102.00"));
    n.foca(QStringLiteral("dbnota_venda_produto"));
    teclasComEnter(linhas);
    n.digita(QStringLiteral("edtmodalidade_frete"), QStringLiteral("9"));
    n.digita(QStringLiteral("edtindicador_forma_pagamento"), QStringLiteral("0"));
    n.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
    n.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
    n.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.00.001"));
    n.tecla(Qt::Key_Tab);
}

void teclasComEnter(const QStringList& textos) {
    for (const QString& t : textos) {
        for (const QChar c : t) {
            // The focused widget is asked for again at each key, since a grid may open an editor
            // or move on between keys. Characters must fit Latin-1.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

QString textoPdf(const QString& pdf) {
    QProcess p;
    // The final dash sends the text to standard output, and -layout keeps the columns as they
    // stand on the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(aguardaFim(p)) << pdf.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList codigosPdf(const QString& pdf) {
    const QString base = pdf + QStringLiteral("-pagina");
    QProcess r;
    // Only page 1 is rendered, at 200 dpi. With -singlefile no page number is added to the name,
    // so nota.pdf gives nota.pdf-pagina.png, the file zbarimg reads next.
    r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         QStringLiteral("-png"), pdf, base});
    EXPECT_TRUE(aguardaFim(r)) << pdf.toStdString();
    // zbarimg exits 4 when it finds nothing: that is an answer.
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), base + QStringLiteral(".png")});
    EXPECT_TRUE(aguardaFim(z)) << pdf.toStdString();
    QStringList codigos;
    // zbarimg prints one code per line with its type in front, such as QR-Code:text. Blank pieces,
    // like the one after the last line break, are dropped, so a page without codes gives an empty
    // list.
    for (const QString& l : QString::fromUtf8(z.readAllStandardOutput()).split(u'\n')) {
        if (!l.trimmed().isEmpty()) {
            codigos << l.trimmed();
        }
    }
    return codigos;
}

}  // namespace zx::test::estradas
