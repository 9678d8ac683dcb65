#pragma once
// A lookup window opened on the fixture `Base` gives, with what its tests read and type: the grid
// "dbconsulta", a column's values, the current row's cell, a search typed as the clerk does (the
// first key on the grid, the rest in the search box the key opens) and a box's tick.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {

template <class Base>
class ConsultaTeste : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) {
            return;
        }
        texto_retorno.clear();
        codigo_retorno = 0;
    }
    void TearDown() override {
        d.reset();
        j.reset();
        Base::TearDown();
    }
    Driver& abreConsulta(const QString& tela) {
        d.reset();
        j = criaTela(tela);
        d = std::make_unique<Driver>(j.get());
        QCoreApplication::processEvents();
        return *d;
    }
    QTableView* grade() { return d->template controle<QTableView>(QStringLiteral("dbconsulta")); }
    QStringList coluna(int c) {
        QStringList r;
        auto* m = grade()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            r << m->index(i, c).data().toString();
        }
        return r;
    }
    QString atual(int c) { return grade()->model()->index(grade()->currentIndex().row(), c).data().toString(); }
    void pesquisa(const QString& texto) {
        grade()->setFocus();
        comJanelas([&] { QTest::keyClicks(grade(), texto.left(1)); },
                   {[&](Driver& p) {
                       QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto.mid(1));
                       p.tecla(Qt::Key_Return);
                   }});
    }
    bool marcada(const char* caixa) { return d->template controle<QCheckBox>(QString::fromLatin1(caixa))->isChecked(); }

    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

}  // namespace zx::test
