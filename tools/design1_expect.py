#!/usr/bin/env python3
"""Writes #expect lines into a replay: for each condition (key=value joined by &,
conditions by ;) the first frame of the trace where it holds, and an end line
with the listed keys. Run from assets/ with the game built in ../build-release/:
  design1_expect.py IN OUT TITLE CONDITIONS END_KEYS"""
import json,os,sys,subprocess
# each condition is reported at the first frame where all its key=value pairs hold
rep,outp,title,conds,endkeys=sys.argv[1],sys.argv[2],sys.argv[3],sys.argv[4],sys.argv[5]
subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)),'..','build-release','pelkin'),'--headless','--replay',rep,'--trace','/tmp/design1_expect.jsonl'],stdout=subprocess.DEVNULL,check=True)
rows=[json.loads(l) for l in open('/tmp/design1_expect.jsonl')]
lines=open(rep).read().rstrip('\n').split('\n')
lines=[l for l in lines if not l.startswith('#expect')]
lines.insert(1,'# '+title)
for c in conds.split(';'):
    kv=[p.split('=') for p in c.split('&')]
    for d in rows:
        if all(str(d[k])==v for k,v in kv):
            lines.append('#expect %d %s'%(d['frame'],' '.join('%s=%s'%(k,v) for k,v in kv)))
            break
    else:
        print('never holds:',c); sys.exit(1)
last=rows[-1]
lines.append('#expect end '+' '.join('%s=%s'%(k,last[k]) for k in endkeys.split(',')))
open(outp,'w').write('\n'.join(lines)+'\n')
print('\n'.join(lines[-8:]))
