#include "cenario/estacao_compras.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/payables/telas_pagar.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/clientdataset.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zx::test::cenario {
namespace {

const QString kTelaCompra = QStringLiteral("frmmov_nota_fiscal_compra");
const QString kXmlImportado = QStringLiteral("Atenção: Arquivo XML importado com sucesso!!!");
const QString kCompraLancada = QStringLiteral("Atenção: Nota fiscal lançada com sucesso");

// The supplier's invoice numbers: each workstation process its own ten thousand (by its process
// id; the workstations start together, so their ids lie close), so that no two clerks type or
// import the same document; nine digits at most, as the NF-e's number.
int proxima_nota_fornecedor() {
    static int feitas = 0;
    return static_cast<int>(getpid() % 100000) * 10000 + ++feitas;
}

std::unique_ptr<QDialog> abreCompra(int numero, const QString& arquivo = {}) {
    numero_documento = numero;
    std::unique_ptr<QDialog> j = criaTela(kTelaCompra);
    auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(j.get());
    if (!compra) {
        return nullptr;
    }
    compra->arquivo_xml_importacao = arquivo;
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    return j;
}

// Leaves the window, dropping what it kept unsaved.
void fechaCompra(std::unique_ptr<QDialog>& j) {
    if (j && j->isVisible()) {
        messages().answers = {true};
        j->reject();
        messages().answers.clear();
        mensagens();  // its question
    }
    j.reset();
}

struct LinhaCompra {
    int produto;
    double quantidade;
    double valor;
};

// The payment condition's due dates of the stored invoice `numero`: opened on it, "Vencimento"
// pressed, the condition's instalments generated and stored.
Passo vencimentos(int numero, std::mt19937& sorte) {
    return repete(QStringLiteral("purchase due dates"), sorte, [&] {
        Tentativa t;
        std::unique_ptr<QDialog> j = abreCompra(numero);
        auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(j.get());
        if (!compra || compra->modo_inclusao() != 0) {
            t.falha = QStringLiteral("the purchase invoice %1 did not open: ").arg(numero) +
                      mensagens().join(QStringLiteral(" / "));
            fechaCompra(j);
            return t;
        }
        mensagens();
        compra->selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::DadosAdicionais);
        Driver d(j.get());
        bool gravou = false;
        const QStringList abertas = comJanelas(
            [&] {
                d.foca(QStringLiteral("btnvencimento"));
                d.clica(QStringLiteral("btnvencimento"));
            },
            {[&](Driver& c) {
                c.digita(QStringLiteral("edtcondicao_pagamento"),
                         QString::number(kCondicaoCompras));
                c.tecla(Qt::Key_Return);
                c.clica(QStringLiteral("btngerar_a_prazo"));
                c.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
                c.clica(QStringLiteral("btngravar"));
                QCoreApplication::processEvents();
                gravou = !c.janela()->isVisible();
                if (!gravou) {
                    // Left as the clerk leaves it, without its instalments.
                    messages().answers = {true, true};
                }
            }});
        messages().answers.clear();
        t.vistas = mensagens();
        if (abertas != QStringList{QStringLiteral("frmmov_contas_pagar_condicao_pagamento")}) {
            t.falha =
                QStringLiteral("the payment condition did not open for invoice %1: ").arg(numero) +
                t.vistas.join(QStringLiteral(" / "));
        } else if (gravou) {
            t.documento = QStringLiteral("compra %1").arg(numero);
        }
        fechaCompra(j);
        return t;
    });
}

// An invoice typed as the header fields and the item panel leave it, saved with F10, then its
// due dates.
Passo notaDigitada(std::mt19937& sorte) {
    const int nota = proxima_nota_fornecedor();
    std::vector<LinhaCompra> linhas;
    qint64 centavos = 0;
    const int n = std::uniform_int_distribution<int>(1, 3)(sorte);
    for (int i = 0; i < n; ++i) {
        const int quantidade = std::uniform_int_distribution<int>(1, 6)(sorte);
        const int valor = std::uniform_int_distribution<int>(100, 4000)(sorte);
        linhas.push_back({kProdutos[std::uniform_int_distribution<int>(0, 1)(sorte)],
                          double(quantidade), valor / 100.0});
        centavos += qint64(quantidade) * valor;
    }
    int numero = 0;
    Passo r = repete(QStringLiteral("purchase invoice"), sorte, [&] {
        Tentativa t;
        std::unique_ptr<QDialog> j = abreCompra(0);
        auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(j.get());
        if (!compra) {
            t.falha = QStringLiteral("the purchase window did not open");
            return t;
        }
        mensagens();
        db::ClientDataSet& c = compra->nota().cdsnota_fiscal_compra;
        c.fieldByName("FORNECEDOR").setValue(kFornecedorCompras);
        c.fieldByName("NUMERO_NOTA_FISCAL").setValue(nota);
        c.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
        c.fieldByName("NATUREZA_OPERACAO").setValue(QString::fromLatin1(kNaturezaCompras));
        c.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("55"));
        c.fieldByName("EMISSAO").setValue(QDate::currentDate());
        c.fieldByName("RECEBIMENTO").setValue(QDate::currentDate());
        db::ClientDataSet& it = compra->nota().cdsit_nota_fiscal_compra;
        int seq = 0;
        for (const LinhaCompra& l : linhas) {
            it.append();
            it.fieldByName("SEQ").setValue(++seq);
            it.fieldByName("PRODUTO").setValue(l.produto);
            it.fieldByName("DESCRICAO_PRODUTO")
                .setValue(l.produto == 1 ? QStringLiteral("CAMISETA") : QStringLiteral("CERVEJA"));
            it.fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
            it.fieldByName("NATUREZA_OPERACAO").setValue(QString::fromLatin1(kNaturezaCompras));
            it.fieldByName("QUANTIDADE").setValue(l.quantidade);
            it.fieldByName("VALOR").setValue(l.valor);
            it.fieldByName("TOTAL").setValue(std::round(l.quantidade * l.valor * 100) / 100);
            it.fieldByName("STATUS").setValue(c.fieldByName("STATUS").value());
            it.post();
        }
        // The document's totals, typed from the supplier's paper as the tax box takes them.
        c.fieldByName("TOTAL_PRODUTO").setValue(centavos / 100.0);
        c.fieldByName("TOTAL_NOTA").setValue(centavos / 100.0);
        Driver d(j.get());
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        t.vistas = mensagens();
        // Saved: the window went on to a new invoice, the stored one's number left behind.
        if (t.vistas.isEmpty() && compra->modo_inclusao() == 1 && numero_documento > 0) {
            numero = numero_documento;
            t.documento = QStringLiteral("compra %1").arg(numero);
        }
        fechaCompra(j);
        return t;
    });
    if (!r.falhas.isEmpty()) {
        return r;
    }
    Passo v = vencimentos(numero, sorte);
    v.conflitos += r.conflitos;
    return v;
}

// A supplier's authorised NF-e file of two lines (the counter's two products), handed to the
// purchase window as the MD-e window hands it, imported on show and saved with F10.
Passo notaImportada(std::mt19937& sorte) {
    const int nota = proxima_nota_fornecedor();
    std::string xml = nfe_fornecedor_autorizada(2, [nota](fiscal::TNFe& n) { n.ide.nNF = nota; });
    const QString chave = chave_ultima_nfe_fornecedor();
    // The supplier's document is one the authority authorised, in the file the authority gave
    // back: the import asks the authority, which knows only that. A supplier whose authority
    // refuses for a while sends again.
    fiscal::TZxNFe fornecedor;
    if (fiscal::configura_consulta_nfe(fornecedor, fiscal::taHomologacao)) {
        for (int tentativa = 0; tentativa < 2000; ++tentativa) {
            try {
                fornecedor.NotasFiscais.Clear();
                fornecedor.NotasFiscais.CarregaTexto(xml);
                fornecedor.EnviaLote(std::to_string(nota), false, true);
                const fiscal::NotaFiscal& n = fornecedor.NotasFiscais.ObtemItem(0);
                if (n.NFe.procNFe.cStat == 100) {
                    xml = n.XMLGerado;
                    break;
                }
            } catch (const std::exception&) {
                // Refused by the authority: sent again below.
            }
            aguardaMomento(sorte);
        }
    }
    return repete(QStringLiteral("supplier NF-e import"), sorte, [&] {
        Tentativa t;
        // The import moves the file to the purchase folder: each attempt hands it again.
        const QString arquivo = grava_nfe_fornecedor(QString::fromStdString(tempDir()), xml,
                                                     QStringLiteral("nfe_%1.xml").arg(nota));
        std::unique_ptr<QDialog> j = abreCompra(0, arquivo);
        auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(j.get());
        if (!compra) {
            t.falha = QStringLiteral("the purchase window did not open");
            return t;
        }
        // The import is posted by the show.
        for (int i = 0; i < 20 && compra->nota().cdsit_nota_fiscal_compra.recordCount() == 0; ++i) {
            QCoreApplication::processEvents();
        }
        const QStringList importacao = mensagens();
        if (importacao != QStringList{kXmlImportado}) {
            t.falha = QStringLiteral("supplier file %1 not imported: ").arg(nota) +
                      importacao.join(QStringLiteral(" / "));
            fechaCompra(j);
            return t;
        }
        Driver d(j.get());
        d.tecla(Qt::Key_F10);
        for (int i = 0; i < 20 && j->isVisible(); ++i) {
            QCoreApplication::processEvents();
        }
        t.vistas = mensagens();
        // The window closes on the invoice it was opened for: the file's key names it.
        if (t.vistas == QStringList{kCompraLancada} && !j->isVisible()) {
            t.documento = QStringLiteral("importacao ") + chave;
        }
        fechaCompra(j);
        return t;
    });
}

}  // namespace

void preparaCompras() {
    // The tests' certificates the supplier files are signed with are made from the sources.
    if (!qEnvironmentVariableIsSet("ZX_SOURCE_DIR")) {
        qputenv("ZX_SOURCE_DIR", ZX_CENARIO_FONTE);
    }
    // The benchmark has them made now, before the day's first save: the keys take seconds to
    // generate, the test's own preparation, which would otherwise count as the first supplier
    // file's import.
    if (qEnvironmentVariableIsSet("ZX_CENARIO_CERTIFICADOS_ANTES")) {
        crypto::teste::PastaCertificados();
    }
    registra_tela_nota_fiscal_compra();
    registra_telas_pagar();
}

Passo passoCompras(int indice, std::mt19937& sorte) {
    return indice % 2 == 0 ? notaDigitada(sorte) : notaImportada(sorte);
}

}  // namespace zx::test::cenario
