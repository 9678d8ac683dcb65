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
    sim_ = std::make_unique<net::teste::Simulador>(std::vector<std::string>{
        "--schemas-cte", pastaSchemas("cte-3.00a"), "--schemas-cte-dist", pastaSchemas("cte-3.00"),
        "--schemas-mdfe", pastaSchemas("mdfe-3.00")});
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
    EstradaTest::SetUp();
}

void EstradaDocumentosTest::TearDown() {
    EstradaTest::TearDown();
    abridor_arquivo_desktop = nullptr;
    ambiente_.reset();
    sim_.reset();
}

QString EstradaDocumentosTest::certificado() const {
    return QString::fromStdString(ambiente_->serie_empresa);
}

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

QString EstradaDocumentosTest::cadastraPessoa(const QString& nome, const Roteiro& preenche) {
    cadastra("cad_pessoa", [&](Driver& d) {
        d.digita(QStringLiteral("edtnome"), nome);
        preenche(d);
    }, nome);
    const QString codigo = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE NOME = '%1'").arg(nome));
    EXPECT_FALSE(codigo.isEmpty()) << nome.toStdString() << " was not stored";
    return codigo;
}

void abreAba(Driver& d, const QString& pagina) {
    // Every tab on the way to the control chosen, the outer ones first as the user clicks them.
    std::vector<std::pair<QTabWidget*, QWidget*>> abas;
    for (QWidget* w = d.achaControle(pagina); w && w != d.janela(); w = w->parentWidget()) {
        QWidget* pilha = w->parentWidget();
        if (auto* t = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr; t && t->indexOf(w) >= 0) {
            abas.emplace_back(t, w);
        }
    }
    for (auto it = abas.rbegin(); it != abas.rend(); ++it) {
        it->first->setCurrentWidget(it->second);
    }
    QCoreApplication::processEvents();
}

void teclasComEnter(const QStringList& textos) {
    for (const QString& t : textos) {
        for (const QChar c : t) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(aguardaFim(p)) << pdf.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace zx::test::estradas
