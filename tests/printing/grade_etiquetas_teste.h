#pragma once
// What the tests of the two label windows share: their list grid read as shown, a cell typed
// as the user does, a row typed and posted, "Imprimir" answered yes, and the fixture that opens
// the window with the recording report library and the label model written to the database.

#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "printing/telas_impressao.h"
#include "support/etiquetas_gravadas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zx::test::grade_etiquetas {

inline QTableView* grade(Driver& d, const QString& nome) {
    return d.controle<QTableView>(nome);
}

// The rows as shown, cells joined by '|'.
inline QStringList linhas(Driver& d, const QString& nome) {
    QAbstractItemModel* m = grade(d, nome)->model();
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k) {
            c << m->index(r, k).data().toString();
        }
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

// A cell typed as the user does, in the row being typed (the grid focused first).
inline void celula(Driver& d, const QString& nome, int coluna, const QString& texto) {
    QTableView* g = grade(d, nome);
    d.foca(nome);
    const int linha = std::max(0, g->model()->rowCount() - 1);
    g->setCurrentIndex(g->model()->index(linha, coluna));
    ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
}

// `primeira` typed into the first column and the labels into column `quantidade`, then Enter
// past the row: it is posted and a new row starts.
inline void linha(Driver& d, const QString& nome, const QString& primeira, int quantidade,
                  int etiquetas) {
    celula(d, nome, 0, primeira);
    celula(d, nome, quantidade, QString::number(etiquetas));
    d.tecla(Qt::Key_Return);
}

// "Imprimir" answered yes, through the window.
inline void imprime(Driver& d) {
    messages().answers = {true};
    d.clica(QStringLiteral("btnimprimir"));
}

inline QString atencao(const char* texto) {
    return QStringLiteral("Atenção: ") + QString::fromUtf8(texto);
}

// The label window `tela` opened by the tests: the report library is the recording one, each
// wait between rows of labels notes the calls so far and the pause, and no printer set-up
// outlives a test.
class EtiquetasTest : public JanelaTest {
protected:
    explicit EtiquetasTest(QString tela) : tela_(std::move(tela)) {}

    void SetUp() override {
        JanelaTest::SetUp();
        printing::registra_telas_impressao();
        diretorio_programa = QStringLiteral(ZX_PASTA_ETIQUETAS_GRAVADAS);
        pausa_final_barra_progresso = 0;
        espera_etiquetas = [this](int ms) {
            registro << gravadas.chamadas();
            registro << QStringLiteral("espera %1").arg(ms);
        };
    }
    void TearDown() override {
        espera_etiquetas = nullptr;
        forms::impressora_relatorios = {};
        forms::configura_impressora_relatorios = nullptr;
        JanelaTest::TearDown();
    }
    // The one active label model.
    void modelo(const char* descricao, int colunas,
                const QString& porta = QStringLiteral("/dev/lp0")) {
        executa("DELETE FROM CAD_MODELO_ETIQUETA");
        db::Statement st(
            banco(),
            R"sql(INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA,
PORTA_COMUNICACAO, INATIVO) VALUES (1, 1, :D, :C, :P, '1'))sql");
        st.param("D") = QString::fromUtf8(descricao);
        st.param("C") = colunas;
        st.param("P") = porta;
        st.execute();
    }
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(tela_);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        mensagens();
        return j;
    }

    EtiquetasGravadas gravadas;
    QStringList registro;
    QTemporaryDir dir;

private:
    QString tela_;
};

}  // namespace zx::test::grade_etiquetas
