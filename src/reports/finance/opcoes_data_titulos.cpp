/*
 * Finds a report window's date list and listing boxes by object name, keeps the boxes in step with
 * the list, and fills a table of monthly amounts. The pointers go into one plain struct that the
 * signal handlers copy. Connecting does not apply the coupling, so the state at opening needs its
 * own call to atualiza_opcoes_data. The month table must be defined before rows are appended.
 */
#include "reports/finance/opcoes_data_titulos.h"

#include "common/arredondamento.h"
#include "common/rotinas_texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

namespace zx::relatorios_financeiros {

OpcoesDataTitulos opcoes_data_titulos(QWidget& janela, int indice_pagamento, bool pagos_fixo) {
    OpcoesDataTitulos o;
    o.lista = janela.findChild<QComboBox*>(QStringLiteral("cbfiltro"));
    o.todos = janela.findChild<QCheckBox*>(QStringLiteral("cblistar_todos_titulos"));
    o.abertos = janela.findChild<QCheckBox*>(QStringLiteral("cblistar_titulos_abertos"));
    o.pagos = janela.findChild<QCheckBox*>(QStringLiteral("cblistar_titulos_pagos"));
    o.indice_pagamento = indice_pagamento;
    o.pagos_fixo = pagos_fixo;
    return o;
}

bool base_pagamento(const OpcoesDataTitulos& o) {
    return o.lista && o.lista->currentIndex() == o.indice_pagamento;
}

void atualiza_opcoes_data(const OpcoesDataTitulos& o) {
    const bool pagamento = base_pagamento(o);
    for (QCheckBox* cb : {o.todos, o.abertos}) {
        cb->setEnabled(!pagamento);
        if (pagamento) {
            cb->setChecked(false);
        }
    }
    if (pagamento) {
        o.pagos->setChecked(true);
    }
}

void liga_opcoes_data(const OpcoesDataTitulos& o, std::function<void()> depois) {
    // Captures copies, since the caller's struct may be gone when the signal fires. The coupling
    // runs first, so `depois` sees the boxes already settled.
    QObject::connect(o.lista, &QComboBox::currentIndexChanged, o.lista, [o, depois] {
        atualiza_opcoes_data(o);
        if (depois) {
            depois();
        }
    });
    if (o.pagos_fixo) {
        QObject::connect(o.pagos, &QCheckBox::toggled, o.pagos, [o](bool marcado) {
            // Ticking back emits toggled again, this time with true, which fails this test and
            // ends the exchange.
            if (!marcado && base_pagamento(o)) {
                o.pagos->setChecked(true);
            }
        });
    }
}

void define_tabela_mensal(db::ClientDataSet& t) {
    using Tipo = db::ColumnInfo::Type;
    t.close();
    // Fields left from an earlier call mean the definitions and the index exist already; adding
    // them again would duplicate them.
    if (t.fieldCount() > 0) {
        t.createDataSet();
        t.setIndexName("IDXMES");
        return;
    }
    t.addFieldDef({"ANO", Tipo::Integer});
    t.addFieldDef({"SEQ", Tipo::Integer});
    t.addFieldDef({"MES", Tipo::String, 15});
    t.addFieldDef({"VALOR", Tipo::Float});
    t.addFieldDef({"VALOR_PAGO", Tipo::Float});
    t.addFieldDef({"SALDO", Tipo::Float});
    // SEQ keeps calendar order: by number month 2 precedes 10, which sorting on the name would not
    // give.
    t.addIndex("IDXMES", "ANO;SEQ");
    t.createDataSet();
    t.setIndexName("IDXMES");
}

void acrescenta_mes(db::ClientDataSet& t, int ano, int mes, double valor, double saldo) {
    t.append();
    t.fieldByName("ANO").setValue(db::Value(ano));
    t.fieldByName("SEQ").setValue(db::Value(mes));
    t.fieldByName("MES").setValue(db::Value(busca_nome_mes(mes)));
    t.fieldByName("VALOR").setValue(db::Value(valor));
    // Rounding removes binary residue: 0.30 less 0.10 gives 0.19999999999999998 as doubles, stored
    // as 0.20.
    t.fieldByName("VALOR_PAGO").setValue(db::Value(arredonda_valor(valor - saldo, 2)));
    t.fieldByName("SALDO").setValue(db::Value(saldo));
    t.post();
}

}  // namespace zx::relatorios_financeiros
