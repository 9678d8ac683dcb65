// Movement datasets of the data module that several windows fill and save.
#include "app/udm.h"

#include "common/historico.h"
#include "common/salvamento.h"

namespace zx {

void Tdm::preparaMovimentos() {
    MOV_CHEQUE_RECEBIDO.setSql("SELECT * FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    MOV_CHEQUE_RECEBIDO.setBlankTextToNull(true);
    cdscheque_recebido.setProvider(&MOV_CHEQUE_RECEBIDO);
    MOV_CUPOM_FISCAL_REDUCAO_Z.setSql(
        "SELECT * FROM MOV_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    MOV_CUPOM_FISCAL_REDUCAO_Z.setBlankTextToNull(true);
    cdscupom_fiscal_reducao_z.setProvider(&MOV_CUPOM_FISCAL_REDUCAO_Z);
    MOV_IT_CUPOM_FISCAL_REDUCAO_Z.setSql(
        "SELECT * FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ");
    MOV_IT_CUPOM_FISCAL_REDUCAO_Z.setBlankTextToNull(true);
    cdsit_cupom_fiscal_reducao_z.setProvider(&MOV_IT_CUPOM_FISCAL_REDUCAO_Z);
    for (db::ClientDataSet* ds : {&cdscheque_recebido, &cdscupom_fiscal_reducao_z, &cdsit_cupom_fiscal_reducao_z}) {
        registra_tratamento_erro(*ds);
    }
    cdscupom_fiscal_reducao_z.onNewRecord = [](db::ClientDataSet& z) {
        z.fieldByName("STATUS_ENVIO").setValue("Pendente");
    };
    // Only the insertion of a Z-reduction is audited; later changes are not.
    MOV_CUPOM_FISCAL_REDUCAO_Z.beforeUpdateRecord = [](db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind,
                                                       bool&) {
        if (kind == db::UpdateKind::Insert) {
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QString::fromStdString(p.name()), static_cast<int>(kind));
        }
    };
}

}  // namespace zx
