#include "cenario/estacao_transporte.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "cenario/estacao_autoridade.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/consultas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte.h"
#include "transport/umov_manifesto_documento_fiscal.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zx::test::cenario {
namespace {

using transporte::Tfrmmov_conhecimento_transporte;
using transporte::Tfrmmov_manifesto_documento_fiscal;

// The workstation's last CT-e sent, which its next manifest carries.
QString ultima_chave_cte;
// Its manifests sent and not yet closed: the authority out of reach left them waiting.
std::vector<int> a_encerrar;

std::unique_ptr<QDialog> abre(const char* tela) {
    numero_documento = 0;
    auto j = criaTela(QString::fromLatin1(tela));
    if (j) {
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
    }
    return j;
}

// What a list's send may show besides its questions: another workstation holding a row (the
// clerk sends again), the authority out of reach (the document waits for the next send).
bool envioEsperado(const QString& m) {
    return m.startsWith(QStringLiteral("Confirmação: ")) ||
           m.contains(QStringLiteral("Aguarde a Liberação do Registro")) ||
           m.contains(QStringLiteral("ao comunicar com o webservice"));
}

// One of the lists the carrier sends from: its screen, its grid, and what its send says of a
// document another workstation sent first (the authority answers that it has it already).
struct Lista {
    const char* tela;
    const char* grade;
    const char* duplicidade;  // the send's message for such a document, its number captured
};
const Lista kListaCte{
    "frmmov_conhecimento_transporte_gerenciar_cte", "dbconhecimento_transporte",
    "Enviar o Conhecimento de Transporte Nº (\\d+)\\. Verifique\\.\\.\\.\\s*Motivo\\.\\.: "
    "Rejeição: Duplicidade de CT-e"};
const Lista kListaMdfe{"frmmov_manifesto_documento_fiscal_gerenciar", "dbmanifesto",
                       "Enviar o Manifesto Nº (\\d+)\\. Verifique\\.\\.\\.\\s*Motivo\\.\\.: 204 - "
                       "Rejeição: Duplicidade de MDF-e"};

// Sends a list's generated documents ("btnenviar"), the questions answered in turn. One the
// authority already had is brought up to date as the clerk does: "Consultar" on its row among
// the generated ones.
Tentativa enviaLista(const Lista& lista, std::deque<bool> respostas, const QString& documento) {
    Tentativa t;
    auto j = abre(lista.tela);
    if (!j) {
        t.falha = QStringLiteral("%1 did not open").arg(QLatin1String(lista.tela));
        return t;
    }
    mensagens();
    Driver d(j.get());
    messages().answers = std::move(respostas);
    d.clica(QStringLiteral("btnenviar"));
    messages().answers.clear();
    t.vistas = mensagens();
    const QRegularExpression duplicidade(QString::fromUtf8(lista.duplicidade));
    QStringList consultar;
    for (const QString& m : t.vistas) {
        if (const auto achado = duplicidade.match(m); achado.hasMatch()) {
            consultar << achado.captured(1);
        } else if (!envioEsperado(m) && !m.contains(QStringLiteral("autorizado(s) com sucesso"))) {
            t.falha = QStringLiteral("sending %1: %2")
                          .arg(documento, t.vistas.join(QStringLiteral(" / ")));
        }
    }
    auto* grade = d.controle<QTableView>(QString::fromLatin1(lista.grade));
    for (const QString& numero : consultar) {
        d.tecla(Qt::Key_F8);  // the generated ones
        mensagens();
        const int linha = static_cast<int>(textosColuna(grade, 1).indexOf(numero));
        if (linha < 0) {
            continue;  // the workstation that sent it first wrote it meanwhile
        }
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar"));
        messages().answers.clear();
        for (const QString& m : mensagens()) {
            t.vistas << m;
            if (!envioEsperado(m) && !m.contains(QStringLiteral("Autorizad"))) {
                t.falha = QStringLiteral("querying %1: %2").arg(numero, m);
            }
        }
    }
    t.documento = documento;
    j->reject();
    mensagens();
    return t;
}

QString coluna(const QString& sql) {
    return linhas_consulta(dm->Firebird, sql).value(0);
}

// One attempt at a new document in its window, opened as from the menu: typed by `digita`,
// then saved with "Gravar" (F10), its XML generated (the questions answered "Sim"), and the
// window closed. `salvo` names the document from what the save showed (empty: not saved).
template <class Janela>
Tentativa salvaNova(const char* tela, const QString& nome,
                    const std::function<void(Janela&, Driver&)>& digita,
                    const std::function<QString(const QStringList&)>& salvo) {
    Tentativa t;
    auto janela = abre(tela);
    auto* j = dynamic_cast<Janela*>(janela.get());
    if (!j) {
        t.falha = QStringLiteral("the %1 window did not open").arg(nome);
        return t;
    }
    Driver d(j);
    digita(*j, d);
    if (const QStringList m = mensagens(); !m.isEmpty()) {
        t.falha = QStringLiteral("typing the %1: %2").arg(nome, m.join(QStringLiteral(" / ")));
    } else {
        messages().answers = {true};
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        messages().answers.clear();
        t.vistas = mensagens();
        if (numero_documento > 0) {
            t.documento = salvo(t.vistas);
        }
    }
    messages().answers = {true};  // leaving whatever was left unsaved
    j->reject();
    mensagens();
    return t;
}

Passo passoCte(std::mt19937& sorte) {
    Passo r;
    // The shipper's NF-e the freight carries, a different one each time.
    const int nota = std::uniform_int_distribution<int>(1, 99999)(sorte);
    const QString chave_nota = QString::fromStdString(chave_nfe_recebimento(nota));
    const int centavos = std::uniform_int_distribution<int>(5000, 50000)(sorte);
    int numero = 0;
    r = repete(QStringLiteral("CT-e"), sorte, [&] {
        return salvaNova<Tfrmmov_conhecimento_transporte>(
            "frmmov_conhecimento_transporte", QStringLiteral("CT-e"),
            [&](Tfrmmov_conhecimento_transporte& j, Driver&) {
                digita_cte(
                    j, chave_nota,
                    {{QStringLiteral("2"),
                      QString::number(centavos / 100) + QLatin1Char(',') +
                          QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'))}});
            },
            [&](const QStringList& vistas) {
                numero = numero_documento;
                return vistas == QStringList{QStringLiteral(
                                     "Confirmação: Desejas Gerar o Arquivo XML do Conhecimento de "
                                     "Transporte ?")}
                           ? QStringLiteral("cte %1").arg(numero)
                           : QString();
            });
    });
    if (!r.falhas.isEmpty()) {
        return r;
    }
    const Passo envio = repete(QStringLiteral("sending CT-e"), sorte, [&] {
        return enviaLista(kListaCte, {true, false}, r.documento);
    });
    r.conflitos += envio.conflitos;
    r.falhas << envio.falhas;
    ultima_chave_cte =
        coluna(QStringLiteral("SELECT LEFT(IDENTIFICACAO_ARQUIVO_XML_CTE, 44) FROM "
                              "MOV_CONHECIMENTO_TRANSPORTE WHERE EMPRESA = 1 AND NUMERO = %1")
                   .arg(numero));
    return r;
}

// The manifest closed from the list of authorised ones ("Encerrar", the question answered "Sim").
Tentativa encerra(int numero, const QString& documento) {
    Tentativa t;
    auto j = abre("frmmov_manifesto_documento_fiscal_gerenciar");
    if (!j) {
        t.falha = QStringLiteral("the MDF-e list did not open");
        return t;
    }
    mensagens();
    Driver d(j.get());
    d.tecla(Qt::Key_F10);  // the authorised ones
    auto* grade = d.controle<QTableView>(QStringLiteral("dbmanifesto"));
    const int linha = static_cast<int>(textosColuna(grade, 1).indexOf(QString::number(numero)));
    if (linha < 0) {
        t.falha = QStringLiteral("MDF-e %1 not among the authorised").arg(numero);
        return t;
    }
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    messages().answers = {true};
    d.clica(QStringLiteral("btninutilizar"));
    messages().answers.clear();
    t.vistas = mensagens();
    for (const QString& m : t.vistas) {
        if (!envioEsperado(m) && !m.contains(QStringLiteral("ncerra"))) {
            t.falha = QStringLiteral("closing MDF-e %1: %2")
                          .arg(numero)
                          .arg(t.vistas.join(QStringLiteral(" / ")));
        }
    }
    t.documento = documento;
    j->reject();
    mensagens();
    return t;
}

Passo passoMdfe(std::mt19937& sorte) {
    Passo r;
    if (ultima_chave_cte.size() != 44) {
        r.falhas << QStringLiteral("no CT-e for the manifest");
        return r;
    }
    int numero = 0;
    r = repete(QStringLiteral("MDF-e"), sorte, [&] {
        return salvaNova<Tfrmmov_manifesto_documento_fiscal>(
            "frmmov_manifesto_documento_fiscal", QStringLiteral("MDF-e"),
            [&](Tfrmmov_manifesto_documento_fiscal& j, Driver& d) {
                // The carrier typed, as the clerk does: the company's own CNPJ can also stand
                // for a supplier the purchasing clerk's imports registered, which the window
                // would propose first.
                d.digita(QStringLiteral("edttransportadora"), QStringLiteral("800"));
                d.digita(QStringLiteral("edtrota"), QStringLiteral("5"));
                d.digita(QStringLiteral("edtveiculo_tracao"), QStringLiteral("1"));
                d.foca(QStringLiteral("edttomador"));
                escolhe_na_lista(d, QStringLiteral("cbunidade_medida_carga"), QStringLiteral("KG"));
                escolhe_na_lista(d, QStringLiteral("cbuf_final_descarregamento"),
                                 QStringLiteral("SP"));
                QApplication::setActiveWindow(&j);
                j.focaCampo(QStringLiteral("dbdocumentos"));
                QCoreApplication::processEvents();
                teclas_no_foco(ultima_chave_cte);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
                d.digita(QStringLiteral("edtpeso_total_mercadoria"), QStringLiteral("250"));
                d.foca(QStringLiteral("edttomador"));
                QApplication::setActiveWindow(&j);
                j.focaCampo(QStringLiteral("dbcondutores"));
                QCoreApplication::processEvents();
                {
                    TelaSubstituta consulta(QStringLiteral("frmcons_condutor_veiculo"), 1);
                    d.tecla(Qt::Key_F4);
                }
                QApplication::setActiveWindow(&j);
                j.focaCampo(QStringLiteral("dbcidades"));
                QCoreApplication::processEvents();
                {
                    TelaSubstituta consulta(QStringLiteral("frmcons_cidade"), 3550308);
                    d.tecla(Qt::Key_F4);
                }
            },
            [&](const QStringList& vistas) {
                numero = numero_documento;
                return vistas.size() == 2 &&
                               vistas[0] ==
                                   QStringLiteral(
                                       "Confirmação: Desejas Gerar o Arquivo XML do Manifesto ?") &&
                               vistas[1].endsWith(
                                   QStringLiteral(": Arquivo XML Gerado com Sucesso."))
                           ? QStringLiteral("mdfe %1").arg(numero)
                           : QString();
            });
    });
    if (!r.falhas.isEmpty()) {
        return r;
    }
    const Passo envio = repete(QStringLiteral("sending MDF-e"), sorte,
                               [&] { return enviaLista(kListaMdfe, {true}, r.documento); });
    r.conflitos += envio.conflitos;
    r.falhas << envio.falhas;
    if (!r.falhas.isEmpty()) {
        return r;
    }
    a_encerrar.push_back(numero);
    // Closed at the journey's end, from the list, each on its own row; one the authority has
    // not authorised yet waits for the next manifest's send. One another workstation's send
    // holds (it sends every generated manifest of its list) is seen once it let go, with the
    // answer it stored.
    const auto status = [](int n) {
        db::TransactionOptions espera;
        espera.wait = true;
        db::Transaction t(dm->Firebird, espera);
        t.start();
        db::Statement st(dm->Firebird,
                         QStringLiteral("SELECT STATUS FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE "
                                        "EMPRESA = 1 AND NUMERO = %1 WITH LOCK")
                             .arg(n)
                             .toStdString(),
                         &t);
        try {
            st.execute();
            st.next();  // the lock is taken at the fetch
        } catch (const db::Error& e) {
            if (!e.isLockConflict()) {
                throw;
            }
            // Written by that send once the wait ended.
        }
        st.close();
        t.rollback();
        return coluna(
            QStringLiteral(
                "SELECT STATUS FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE EMPRESA = 1 AND NUMERO = %1")
                .arg(n));
    };
    for (auto it = a_encerrar.begin(); it != a_encerrar.end();) {
        const int n = *it;
        if (status(n) == QLatin1String("MDFE Autorizado")) {
            const Passo encerramento = repete(QStringLiteral("closing MDF-e"), sorte,
                                              [&] { return encerra(n, r.documento); });
            r.conflitos += encerramento.conflitos;
            r.falhas << encerramento.falhas;
        }
        it = status(n) == QLatin1String("MDFE Encerrado") ? a_encerrar.erase(it) : it + 1;
    }
    return r;
}

}  // namespace

void preparaTransporte() {
    if (!haAutoridade()) {
        return;
    }
    registra_telas_transporte();
    fiscal::configura_componente_cte();
    fiscal::componentes_fiscais().ZxCTe.WebServices().Retorno->Espera = [](unsigned) {};
    fiscal::componentes_fiscais().ZxCTe.Configuracoes().WebServices().DefineTimeOut(120000);
    fiscal::configura_componente_mdfe();
    fiscal::componentes_fiscais().ZxMDFe.WebServices().Retorno->Espera = [](unsigned) {};
    fiscal::componentes_fiscais().ZxMDFe.Configuracoes().WebServices().DefineTimeOut(120000);
    ultima_chave_cte.clear();
    a_encerrar.clear();
}

Passo passoTransporte(int indice, std::mt19937& sorte) {
    // A manifest carries this workstation's last CT-e: with none yet (the program opened again
    // after the server came back), the clerk issues a CT-e first.
    return indice % 2 == 0 || ultima_chave_cte.size() != 44 ? passoCte(sorte) : passoMdfe(sorte);
}

}  // namespace zx::test::cenario
