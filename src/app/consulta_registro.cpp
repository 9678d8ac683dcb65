#include "app/consulta_registro.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace zx {

ConsultaRegistro::ConsultaRegistro(db::Connection& conexao, db::Transaction& transacao)
    : conexao_(conexao), transacao_(transacao) {}

void ConsultaRegistro::setSql(std::string sql) {
    sql_ = std::move(sql);
    st_.reset();
    definido_ = nullptr;
}

void ConsultaRegistro::abre(db::ClientDataSet& destino) {
    transacao_.startIfNone();
    if (!st_ || !st_->prepared()) {
        st_ = std::make_unique<db::Statement>(conexao_, sql_, &transacao_);
        definido_ = nullptr;
    }
    for (const auto& [nome, valor] : params_) {
        if (st_->hasParam(nome)) {
            st_->param(nome) = valor;
        }
    }
    st_->execute();
    destino.close();
    if (definido_ != &destino) {
        for (int i = 0; i < st_->fieldCount(); ++i) {
            const db::ColumnInfo c = st_->column(i);
            db::FieldDef d;
            d.name = c.name;
            d.type = c.type;
            d.size = c.size;
            d.scale = c.scale;
            destino.addFieldDef(d);
        }
        definido_ = &destino;
    }
    destino.createDataSet();
    if (st_->next()) {
        destino.append();
        for (int i = 0; i < st_->fieldCount(); ++i) {
            destino.field(i).setValue(st_->field(i));
        }
        destino.post();
        destino.mergeChangeLog();
    }
    st_->close();
}

}  // namespace zx
