/*
 * Writes product rows for a change that runs over many products, one product per call. The caller
 * picks a row with edita, sets its fields through produto() and calls grava, which posts, checks
 * the row hash, applies the change and answers how it went. The list of row keys to hash is the
 * global registros_hash: grava replaces it at each write and the destructor empties it, so it must
 * not be in use by another save meanwhile.
 */
#include "registrations/produtos/gravacao_produtos.h"

#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/erros_banco.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"

namespace zx::produtos {

GravacaoProdutos::GravacaoProdutos(const std::string& colunas)
    : fonte_(std::make_unique<db::Provider>(dm->Firebird, "CAD_PRODUTO")),
      produto_(std::make_unique<db::ClientDataSet>()) {
    fonte_->setSql("SELECT EMPRESA, CADASTRO, " + colunas +
                   ", HASH_MD5 FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    registra_historico_provider(*fonte_);
    // Runs as part of applying the row, so the hash is rewritten together with the change it
    // covers.
    fonte_->afterUpdateRecord = [](db::Provider&, db::DeltaRecord&, db::UpdateKind) {
        grava_hash_registros(dm->Firebird);
    };
    produto_->setProvider(fonte_.get());
    registra_tratamento_erro(*produto_);
}

GravacaoProdutos::~GravacaoProdutos() {
    registros_hash.clear();
}

bool GravacaoProdutos::edita(int produto) {
    codigo_ = produto;
    fonte_->param("EMPRESA") = empresa_atual;
    fonte_->param("CADASTRO") = produto;
    // Closing first makes open() read again with the new parameters instead of keeping the
    // previous product's row.
    produto_->close();
    produto_->open();
    if (produto_->isEmpty()) {
        return false;
    }
    produto_->edit();
    return true;
}

db::ClientDataSet& GravacaoProdutos::produto() {
    return *produto_;
}

GravacaoProdutos::Resultado GravacaoProdutos::grava() {
    produto_->post();
    if (produto_->changeCount() == 0) {
        return Resultado::SemMudanca;
    }
    registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                    {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                     {QStringLiteral("CADASTRO"), QString::number(codigo_)}})};
    // Must come before the apply, because applying rewrites the hash being checked.
    verifica_hash_registros(dm->Firebird);
    bool ok = false;
    try {
        ok = salva_alteracoes(dm->Firebird, *produto_);
    } catch (const db::Error& e) {
        trata_erro_banco(e, &dm->Firebird, QStringLiteral("CAD_PRODUTO"));
    }
    if (!ok) {
        // Drops the refused change so that it is not still pending when edita moves to the next
        // product.
        produto_->cancelUpdates();
        return Resultado::Recusado;
    }
    return Resultado::Gravado;
}

}  // namespace zx::produtos
