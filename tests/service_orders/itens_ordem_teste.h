#pragma once
// A service order's closing window open on its item grid "dbordem_servico", with what the item
// tests read and type: the grid's data set, a cell made current and a cell typed as the clerk
// does (its keys, then Enter).

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace zx::test {

class GradeItensOrdemTest : public OrdemServicoTest {
protected:
    void TearDown() override {
        janela_.reset();
        d_.reset();
        OrdemServicoTest::TearDown();
    }

    // The window `tela` on order `numero`, shown, the focus in the grid.
    void abreGrade(const QString& tela, int numero) {
        numero_documento = numero;
        janela_ = criaTela(tela);
        ASSERT_NE(janela_, nullptr);
        d_ = std::make_unique<Driver>(janela_.get());
        janela_->show();
        QApplication::setActiveWindow(janela_.get());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        grade()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QTableView* grade() const {
        return d_->controle<QTableView>(QStringLiteral("dbordem_servico"));
    }
    db::ClientDataSet& itens() const {
        return static_cast<ui::ModeloGrade*>(grade()->model())->dataSet();
    }
    int linhaAtual() const { return std::max(grade()->currentIndex().row(), 0); }
    double valor(const char* campo) const { return itens().fieldByName(campo).asFloat(); }

    // Makes a cell of row `linha` current (leaving the row being typed posts it).
    void vaiPara(int linha, int coluna) {
        grade()->setFocus();
        grade()->setCurrentIndex(grade()->model()->index(linha, coluna));
        QCoreApplication::processEvents();
    }
    // Types into a cell of the current row and hands it over with Enter.
    void celula(int coluna, const QString& texto) {
        vaiPara(linhaAtual(), coluna);
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QDialog> janela_;
    std::unique_ptr<Driver> d_;
};

}  // namespace zx::test
